#pragma once
// A whole diversity analysis of one reference sample: the size-based curves
// of the chosen orders with the sample coverage, the asymptotic estimates,
// the analytic Chao1 (Chao2) row and the coverage-based values, each with a
// bootstrap standard error and a normal interval (estimate +- z SE, cut where
// the quantity cannot go).
//
// The result is laid out for its readers: one curve per order (sizes,
// methods, estimates, bounds) for a plot, the coverage per size for a
// completeness plot, and the tables the reports print.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "diversity/chao_richness.h"
#include "diversity/log_tables.h"
#include "diversity/survey_profile.h"
#include "random/random_generator.h"
#include "tavo/diversity_options.h"  // DiversityOptions, OptionsCheck
#include "threads/worker_pool.h"

namespace tavo {

enum class SizeMethod { kRarefaction, kObserved, kExtrapolation };

// A value with its bootstrap spread; se, lower and upper are NaN without
// bootstrap replicates.
struct Estimate {
  double value = 0.0;
  double se = std::numeric_limits<double>::quiet_NaN();
  double lower = std::numeric_limits<double>::quiet_NaN();
  double upper = std::numeric_limits<double>::quiet_NaN();
};

struct CurvePoint {
  std::int64_t size = 0;
  SizeMethod method = SizeMethod::kObserved;
  Estimate estimate;
};

struct OrderCurve {
  int order = 0;
  std::vector<CurvePoint> points;
};

struct AsymptoticRow {
  int order = 0;
  double observed = 0.0;
  Estimate estimate;
};

// The diversity of one order at one target coverage.
struct CoverageBasedRow {
  int order = 0;
  double target = 0.0;
  bool reachable = false;  // false: no size reaches the target, nothing else is set
  double size = 0.0;       // m, not rounded
  SizeMethod method = SizeMethod::kObserved;
  Estimate estimate;
  double coverage = 0.0;  // reached at m
};

struct DiversityResult {
  SurveyProfile profile;
  double sampleCoverage = 0.0;  // C at the reference size
  std::vector<OrderCurve> curves;
  std::vector<CurvePoint> coverage;  // C(m) at the sizes of the curves
  std::vector<AsymptoticRow> asymptotic;
  ChaoRichness chao;
  std::vector<CoverageBasedRow> coverageBased;
  int replicatesUsed = 0;  // incidence replicates without any species are dropped
  double level = 0.95;
  // Richness extrapolated beyond twice the reference size is unreliable
  // (Chao et al. 2014); orders 1 and 2 level off and tolerate it.
  bool richnessBeyondDoubleSize = false;
  bool fewIncidences = false;  // incidence data with U < T
  // Ended by a stop request during the bootstrap: nothing else is set.
  bool stopped = false;
};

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
