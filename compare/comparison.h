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
#include <string>

#include "compare/assemblage.h"
#include "compare/measure.h"
#include "tavo/compare_result.h"  // CompareResult, MeasureRow, PairIndex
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

// For a set that passed CheckComparison. The observer is called on the
// thread that calls this alone.
CompareResult CompareAssemblages(const AssemblageSet& set, const ComparisonSettings& settings,
                                 std::uint32_t seed, WorkerPool& pool,
                                 const Observer& observer = {});

}  // namespace tavo
