#pragma once
// A whole diversity analysis of one reference sample: the size-based curves
// of the chosen orders with the sample coverage, the asymptotic estimates,
// the analytic Chao1 (Chao2) row and the coverage-based values, each with a
// bootstrap standard error and a normal interval. The result it fills,
// DiversityResult, is a value of the API (tavo/diversity_result.h).

#include <functional>

#include "diversity/chao_richness.h"
#include "diversity/log_tables.h"
#include "diversity/survey_profile.h"
#include "random/random_generator.h"
#include "tavo/diversity_options.h"  // DiversityOptions, OptionsCheck
#include "tavo/diversity_result.h"   // DiversityResult
#include "threads/worker_pool.h"

namespace tavo {

// How a caller on another thread follows an analysis and ends it early:
// both are called on the thread that draws the replicates, a stop is seen
// before each draw.
struct DiversityWatch {
  std::function<void(int done, int total)> replicatesDone;
  std::function<bool()> stopRequested;
};

// The analysis of profile (at least 2 individuals, or 2 units) with options
// that CheckOptions accepts. Replicates are drawn from rng one after the
// other, so the same seed gives the same result whatever the threads.
DiversityResult AnalyseDiversity(const SurveyProfile& profile, const DiversityOptions& options,
                                 RandomGenerator& rng, const DiversityWatch& watch = {});
// The same with tables made for a size of at least profile.size, so that
// the analyses of several samples share one copy.
DiversityResult AnalyseDiversity(const SurveyProfile& profile, const DiversityOptions& options,
                                 const LogTables& tables, RandomGenerator& rng);
// The same on the threads of pool, which several analyses in turn may share
// (options.threads is not read).
DiversityResult AnalyseDiversity(const SurveyProfile& profile, const DiversityOptions& options,
                                 const LogTables& tables, WorkerPool& pool, RandomGenerator& rng,
                                 const DiversityWatch& watch = {});

const char* SizeMethodName(SizeMethod method);

}  // namespace tavo
