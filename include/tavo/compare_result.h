#pragma once
// The values a comparison of assemblages (tavo/compare.h) hands back: per
// pair of assemblages, in input order, and for three or more per measure of
// all of them together, each measure observed and estimated with its
// bootstrap standard error and interval (the shared-species counts with
// their analytic SE and log-normal interval instead).
//
// Nothing here computes: the comparison fills these values and a front end
// shows, plots or writes them. A value left undefined is NaN, which the
// tidy table prints as nothing and a distance matrix as NA.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tavo/diversity_options.h"  // DataKind
#include "tavo/measures.h"

namespace tavo {

struct MeasureRow {
  double observed = std::numeric_limits<double>::quiet_NaN();
  double estimate = std::numeric_limits<double>::quiet_NaN();
  double se = std::numeric_limits<double>::quiet_NaN();
  double lower = std::numeric_limits<double>::quiet_NaN();
  double upper = std::numeric_limits<double>::quiet_NaN();
};

struct CompareResult {
  DataKind kind = DataKind::kAbundance;
  std::vector<std::string> names;
  std::vector<Measure> measures;  // those reported, in report order
  // measures.size() rows per pair, pairs (0,1), (0,2) ... (1,2) ...
  std::vector<MeasureRow> pairRows;
  std::vector<Measure> setMeasures;  // N >= 3: the reported ones with an N version
  std::vector<MeasureRow> setRows;
  int replicates = 0;
  // Estimates left undefined: only singletons, nothing to say about sharing.
  std::int64_t undefinedEstimates = 0;
  // Replicates of the N-assemblage bootstrap left out: an assemblage drew nothing.
  std::int64_t discardedReplicates = 0;
  // The observer stopped it: nothing else is set.
  bool stopped = false;

  std::size_t Pairs() const { return names.size() * (names.size() - 1) / 2; }
  const MeasureRow& PairRow(std::size_t pair, std::size_t measure) const {
    return pairRows[pair * measures.size() + measure];
  }
};

// The index of pair (k, l), k < l, among n assemblages.
inline std::size_t PairIndex(std::size_t k, std::size_t l, std::size_t n) {
  return k * (2 * n - k - 1) / 2 + (l - k - 1);
}

}  // namespace tavo
