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

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/dataset.h"      // DataSet, DataSetFigures
#include "core/dataset_ops.h"  // FiguresOf, SampleName, SpeciesName

namespace tavo {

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
