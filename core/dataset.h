#pragma once
// The data set and the global record G.
//
// A table is held as QdMax row vectors of SpMax counts, so that a whole
// sample row can be exchanged without copying (the sample-order shuffle swaps
// rows).

#include <cstdint>
#include <string>
#include <vector>

#include "core/debug_file.h"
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

  // Randomization working fields, kept from run to run.
  Table ShufMatrix;
  std::vector<double> ShufRelAbund;
  std::vector<std::int32_t> ShufSizes;
  std::int32_t ShufTotalInds = 0;
};

// The single global record: the data set, the settings copied at validation,
// the classes derived from them, and the open files. Owned by whoever drives
// the program (the main window, tavo-cli, a test) and passed by reference.
struct GlobalRecord : DataSet, RunSettings {
  File InFile;
  File OutFile;
  File QAFile;
};

// Load state kept beside G: nothing loaded, loaded, loaded and run.
enum LoadState : std::int32_t { kNotLoaded = 0, kLoaded = 1, kRun = 2 };

}  // namespace tavo
