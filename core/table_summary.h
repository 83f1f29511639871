#pragma once
// The figures a person checks first about a loaded table: its size, its
// totals, its most abundant species by name, and the rare species that
// drive the richness estimators (singletons and doubletons).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/dataset.h"

namespace tavo {

struct SpeciesAbundance {
  std::string name;
  double individuals = 0;  // column sum; for vector input RelAbund x TotalInds
};

struct TableSummary {
  std::int32_t samples = 0;
  std::int32_t species = 0;
  std::int32_t present = 0;  // species with individuals (SobsTotal)
  std::int32_t individuals = 0;
  bool countsKnown = false;                    // false for vector input: no counts per species
  std::int32_t singletons = 0;                 // species with exactly one individual
  std::int32_t doubletons = 0;                 // species with exactly two
  std::vector<SpeciesAbundance> mostAbundant;  // present species only, largest
                                               // first; ties in column order
};

// Summarizes a loaded data set; mostAbundant holds at most `top` species.
TableSummary SummarizeTable(const DataSet& data, std::size_t top);

}  // namespace tavo
