/*
 * Condenses a data set into the figures of a TableSummary. SpeciesAbundances gives one total per
 * species, from which the rare species are counted before the list is cut down to the most
 * abundant.
 */
#include "core/table_summary.h"

#include <algorithm>

#include "core/dataset_ops.h"

namespace tavo {
namespace {

std::vector<SpeciesAbundance> SpeciesAbundances(const DataSet& data) {
  std::vector<SpeciesAbundance> all;
  for (std::int32_t s = 0; s < data.SpMax; ++s) {
    // A double also holds column sums beyond the 32-bit range, and the fractions that vector input
    // gives.
    double individuals = 0;
    if (data.IsVectorInput)
      individuals = data.RelAbund[s] * data.TotalInds;
    else
      for (const auto& row : data.Matrix) individuals += row[s];
    all.push_back({SpeciesName(data, s), individuals});
  }
  return all;
}

}  // namespace

TableSummary SummarizeTable(const DataSet& data, std::size_t top) {
  TableSummary summary;
  summary.samples = data.QdMax;
  summary.species = data.SpMax;
  summary.present = data.SobsTotal;
  summary.individuals = data.TotalInds;
  summary.countsKnown = !data.IsVectorInput;
  std::vector<SpeciesAbundance> all = SpeciesAbundances(data);
  if (summary.countsKnown) {
    for (const SpeciesAbundance& a : all) {
      summary.singletons += a.individuals == 1 ? 1 : 0;
      summary.doubletons += a.individuals == 2 ? 1 : 0;
    }
  }
  std::erase_if(all, [](const SpeciesAbundance& a) { return a.individuals <= 0; });
  // The stable sort keeps species with equal totals in column order.
  std::stable_sort(all.begin(), all.end(),
                   [](const auto& a, const auto& b) { return a.individuals > b.individuals; });
  // Without the minimum, a top of 10 with 3 species present would add 7 blank entries.
  all.resize(std::min(top, all.size()));
  summary.mostAbundant = std::move(all);
  return summary;
}

}  // namespace tavo
