#pragma once
// The comparison of assemblages: every pair, in input order, and for three
// or more all of them together, each measure observed and estimated, with
// bootstrap standard errors and intervals (the shared-species counts with
// their analytic SE and log-normal interval instead).
//
// Random draws: the generator seeded with the job's seed hands out one seed
// per pair, in pair order, then one for the N-assemblage bootstrap, then
// one per assemblage. Each assemblage draws its own sample of every
// replicate once, from a generator seeded with its seed, and every pair it
// is in reads that draw; what is the pair's own (which undetected species
// sit where) comes from a generator seeded from the pair's seed and the
// replicate. So the result depends on the seed only, not on the number of
// threads or on how the replicates are blocked.
//
// Progress and stop: an observer (tavo/observer.h) hears the blocks of work
// done (block_watch.h) and may stop the comparison between them; a stopped
// result holds nothing but stopped.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "compare/assemblage.h"
#include "compare/measure.h"
#include "tavo/observer.h"
#include "threads/worker_pool.h"

namespace tavo {

// What the computation is asked, the front ends' defaults already applied
// (tavo/compare.h).
struct ComparisonSettings {
  MeasureSet measures = AllMeasures();  // the rows reported
  int replicates = 200;                 // 0: no standard errors or intervals
  double level = 0.95;
};

enum class CompareCheck {
  kOk,
  kNoMeasures,
  kBadReplicates,  // below 0
  kBadLevel,       // outside (0, 1)
  kOneAssemblage,  // fewer than two to compare
  kEmptyAssemblage,
  kTooFewIndividuals,  // abundance: n_k < 2
  kTooFewUnits,        // incidence: T_k < 2
};

struct CheckedSet {
  CompareCheck check = CompareCheck::kOk;
  std::string assemblage;  // the one that fails the check, when one does
};

CheckedSet CheckComparison(const AssemblageSet& set, const ComparisonSettings& settings);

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

// For a set that passed CheckComparison. The observer is called on the
// thread that calls this alone.
CompareResult CompareAssemblages(const AssemblageSet& set, const ComparisonSettings& settings,
                                 std::uint32_t seed, WorkerPool& pool,
                                 const Observer& observer = {});

// The index of pair (k, l), k < l, among n assemblages.
inline std::size_t PairIndex(std::size_t k, std::size_t l, std::size_t n) {
  return k * (2 * n - k - 1) / 2 + (l - k - 1);
}

}  // namespace tavo
