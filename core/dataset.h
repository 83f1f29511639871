#pragma once
// The data set and the global record G.
//
// A table is held as QdMax row vectors of SpMax counts, so that a whole
// sample row can be exchanged without copying the rest of the table.

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings.h"

namespace tavo {

using Table = std::vector<std::vector<std::int32_t>>;

struct DataSet {
  std::string Title;
  std::int32_t IsVectorInput = 0;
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

// The single global record: the loaded data set and the settings copied
// into it at validation. Owned by whoever drives the program (the main
// window, tavo-cli, a test) and passed by reference; what a Run makes of
// it (shuffled tables, results) lives elsewhere, and files are opened and
// closed by the function that reads or writes them.
struct GlobalRecord : DataSet, RunSettings {};

// What a front end shows of a loaded data set.
struct DataSetFigures {
  std::string fileName;  // the bare name, without its folder
  std::int32_t samples = 0;
  std::int32_t species = 0;
  std::int32_t individuals = 0;
};

// Load state kept beside G: nothing loaded, loaded, loaded and run.
enum LoadState : std::int32_t { kNotLoaded = 0, kLoaded = 1, kRun = 2 };

}  // namespace tavo
