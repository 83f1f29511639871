#pragma once
// A loaded data set: the counts of a survey, its names and the totals
// derived from them. Loading makes one (input_file.h) and nothing changes it
// afterwards; every computation reads it as a const value.
//
// A table is held as QdMax row vectors of SpMax counts, so that a whole
// sample row can be exchanged without copying the rest of the table.

#include <cstdint>
#include <string>
#include <vector>

namespace tavo {

using Table = std::vector<std::vector<std::int32_t>>;

struct DataSet {
  std::string Title;
  bool IsVectorInput = false;  // sample sizes and relative abundances only
  std::int32_t SpMax = 0;
  std::int32_t QdMax = 0;
  std::string InputPath;
  Table Matrix;  // matrix input only
  std::vector<double> RelAbund;
  std::vector<std::int32_t> SampleSizes;
  std::int32_t TotalInds = 0;
  std::int32_t SobsTotal = 0;
  // Names a community table gave its samples (rows of Matrix) and species
  // (columns); empty when the input names none (matrix and vector files).
  std::vector<std::string> SampleNames;
  std::vector<std::string> SpeciesNames;
};

// What a front end shows of a loaded data set.
struct DataSetFigures {
  std::string fileName;  // the bare name, without its folder
  std::int32_t samples = 0;
  std::int32_t species = 0;
  std::int32_t individuals = 0;
};

// Where a front end stands with its data set: nothing loaded, loaded, loaded
// and run.
enum class LoadState : std::int32_t { kNotLoaded = 0, kLoaded = 1, kRun = 2 };

}  // namespace tavo
