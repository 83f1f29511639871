#pragma once
// A survey as tavo holds it: the individuals of every species counted in
// every sample, with the names of both, their totals and relative
// abundances. A data set comes from a file (tavo/load.h) or, as here, from a
// table of counts already in memory, the way a script hands over a matrix;
// either way nothing changes it afterwards, and every analysis reads it as
// a const value.
//
// Building one either gives the data set or says which rule the counts
// broke; the words for it are the caller's (CountsCheckText offers
// tavo's own).
//
// A table is held as QdMax row vectors of SpMax counts, so that a whole
// sample row can be exchanged without copying the rest of the table.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavo {

// Where a front end stands with its data set: nothing loaded, loaded, loaded
// and run.
enum class LoadState : std::int32_t { kNotLoaded = 0, kLoaded = 1, kRun = 2 };

using Table = std::vector<std::vector<std::int32_t>>;

struct DataSet {
  std::string Title;
  bool IsVectorInput = false;             // sample sizes and relative abundances only
  std::int32_t SpMax = 0;                 // species
  std::int32_t QdMax = 0;                 // samples
  std::string InputPath;                  // as given to the loader; empty for counts in memory
  Table Matrix;                           // matrix input only: QdMax rows of SpMax counts
  std::vector<double> RelAbund;           // each species' share of TotalInds
  std::vector<std::int32_t> SampleSizes;  // individuals of each sample
  std::int32_t TotalInds = 0;             // individuals in all
  std::int32_t SobsTotal = 0;             // species with individuals
  // Names a community table gave its samples (rows of Matrix) and species
  // (columns); empty when the input names none (matrix and vector files).
  std::vector<std::string> SampleNames;
  std::vector<std::string> SpeciesNames;
};

// The name of species s (from 0) or sample q: the table's own, or "sp1",
// "sample1"... when the input named none.
std::string SpeciesName(const DataSet& data, std::int32_t s);
std::string SampleName(const DataSet& data, std::int32_t q);

// What a front end shows of a loaded data set.
struct DataSetFigures {
  std::string fileName;  // the bare name, without its folder
  std::int32_t samples = 0;
  std::int32_t species = 0;
  std::int32_t individuals = 0;
};

DataSetFigures FiguresOf(const DataSet& data);

enum class CountsCheck {
  kOk,
  kEmpty,              // no sample or no species
  kWrongCellCount,     // cells is not samples x species
  kNegativeCount,      // a count below 0
  kCountTooLarge,      // a count, or their total, above 2^31 - 1
  kNoIndividuals,      // every count is 0
  kWrongSampleNames,   // names given, but not one per sample
  kWrongSpeciesNames,  // names given, but not one per species
};

// A data set, or the rule its counts broke (data is then empty).
struct CountsDataSet {
  CountsCheck check = CountsCheck::kOk;
  DataSet data;
};

// The names are optional: without them samples and species are numbered
// ("sample1", "sp1"...), as for a matrix file.
struct CountsNames {
  std::string title;
  std::vector<std::string> samples;
  std::vector<std::string> species;
};

// The data set of a table of counts held row by row: cells[q * species + s]
// is the count of species s in sample q.
CountsDataSet DataSetFromCounts(std::span<const std::int64_t> cells, std::size_t samples,
                                std::size_t species, const CountsNames& names = {});

// tavo's sentence for a check that failed, ending in a full stop.
const char* CountsCheckText(CountsCheck check);

}  // namespace tavo
