/*
 * Turns one sample's profile into diversity curves, asymptotic values and coverage-based rows,
 * each with a bootstrap spread. The AnalyseDiversity overload that takes a pool does the work; the
 * other two create what the caller did not supply and forward to it. One plan fixes the column
 * layout for the reference row and for every replicate row, so an estimate takes its value and its
 * standard error from the same column index. CheckOptions is not called on this path, so options
 * have to be checked beforehand.
 */
#include "diversity/diversity_analysis.h"

#include <algorithm>
#include <cmath>

#include "diversity/analysis_plan.h"
#include "diversity/bootstrap_replicates.h"
#include "diversity/coverage_spread.h"
#include "diversity/coverage_target.h"
#include "diversity/hill_curve.h"
#include "random/normal_distribution.h"

namespace tavo {
namespace {

constexpr double kNoBound = std::numeric_limits<double>::infinity();

// NaN fails both comparisons, so it is rejected along with 0 and 1.
bool InOpenUnit(double x) { return x > 0.0 && x < 1.0; }

AnalysisPlan MakePlan(const SurveyProfile& p, const DiversityOptions& o) {
  AnalysisPlan plan;
  plan.orders = o.orders;
  plan.coverageTargets = o.coverageTargets;
  plan.sizes = CurveSizesOf(p, o);
  return plan;
}

// m may be fractional when it was solved from a coverage target: for a size of 100, 99.5 is
// rarefaction, exactly 100 is observed and 100.5 is extrapolation.
SizeMethod MethodAt(double m, std::int64_t size) {
  const auto n = static_cast<double>(size);
  return m < n ? SizeMethod::kRarefaction
               : (m == n ? SizeMethod::kObserved : SizeMethod::kExtrapolation);
}

// estimate +- z SE, the lower end raised to floor and the upper cut at
// ceiling. An undefined SE leaves both ends undefined.
Estimate WithSpread(double value, const std::vector<std::vector<double>>& rows, std::size_t column,
                    double z, double floor, double ceiling) {
  Estimate e;
  e.value = value;
  // Without replicates only the value is filled in.
  if (rows.empty()) return e;
  e.se = ColumnSpread(rows, column);
  if (std::isnan(e.se) || std::isnan(value)) return e;
  // For a coverage of 0.98 with SE 0.02 and z 1.96, the lower end is 0.9408 and the upper, 1.0192,
  // is cut to 1.
  e.lower = std::max(floor, value - z * e.se);
  e.upper = std::min(ceiling, value + z * e.se);
  return e;
}

// Holds references only, so it must not outlive the plan, reference row and replicate rows it was
// built from.
struct Assembly {
  const SurveyProfile& p;
  const AnalysisPlan& plan;
  const std::vector<double>& reference;
  const std::vector<std::vector<double>>& rows;
  double z;

  Estimate At(std::size_t column, double floor, double ceiling = kNoBound) const {
    return WithSpread(reference[column], rows, column, z, floor, ceiling);
  }
};

void AddCurves(const Assembly& a, DiversityResult& r) {
  for (std::size_t o = 0; o < a.plan.orders.size(); ++o) {
    OrderCurve curve{a.plan.orders[o], {}};
    for (std::size_t j = 0; j < a.plan.sizes.size(); ++j) {
      const std::int64_t m = a.plan.sizes[j];
      // The curves are grouped by order while the plan's columns are grouped by size, hence
      // CurveColumn(j, o) with the size first.
      curve.points.push_back(
          {m, MethodAt(static_cast<double>(m), a.p.size), a.At(a.plan.CurveColumn(j, o), 0.0)});
    }
    r.curves.push_back(std::move(curve));
  }
  for (std::size_t j = 0; j < a.plan.sizes.size(); ++j) {
    const std::int64_t m = a.plan.sizes[j];
    r.coverage.push_back(
        {m, MethodAt(static_cast<double>(m), a.p.size), a.At(a.plan.CoverageColumn(j), 0.0, 1.0)});
  }
}

double ObservedDiversity(const HillCurve& curve, int order) {
  return curve.Diversity(order, static_cast<double>(curve.Profile().size));
}

void AddAsymptotic(const Assembly& a, const HillCurve& curve, DiversityResult& r) {
  for (std::size_t o = 0; o < a.plan.orders.size(); ++o) {
    const int order = a.plan.orders[o];
    // Asymptotic richness cannot lie below the species already seen, so the interval of order 0
    // starts at the observed count.
    const double floor = order == 0 ? static_cast<double>(a.p.observed) : 0.0;
    r.asymptotic.push_back(
        {order, ObservedDiversity(curve, order), a.At(a.plan.AsymptoticColumn(o), floor)});
  }
}

void AddCoverageBased(const Assembly& a, const HillCurve& curve, DiversityResult& r) {
  for (std::size_t t = 0; t < a.plan.coverageTargets.size(); ++t) {
    const double target = a.plan.coverageTargets[t];
    // The size depends on the target alone, so it is solved once and shared by all orders.
    const auto reached = SizeForCoverage(curve, target);
    for (std::size_t o = 0; o < a.plan.orders.size(); ++o) {
      CoverageBasedRow row;
      row.order = a.plan.orders[o];
      row.target = target;
      // An unreachable target still gets a row per order, carrying only its order and target; its
      // columns in the reference row are NaN.
      if (reached) {
        row.reachable = true;
        row.size = reached->size;
        row.method = MethodAt(reached->size, a.p.size);
        row.estimate = a.At(a.plan.TargetColumn(t, o), 0.0);
        row.coverage = reached->coverage;
        // With a reference size of 100, a solved size of 200 leaves the flag alone and 200.5 sets
        // it. The flag is only ever raised here, never cleared.
        if (row.order == 0 && row.size > 2.0 * static_cast<double>(a.p.size))
          r.richnessBeyondDoubleSize = true;
      }
      r.coverageBased.push_back(row);
    }
  }
}

bool ListsRichness(const std::vector<int>& orders) {
  return std::find(orders.begin(), orders.end(), 0) != orders.end();
}

}  // namespace

// Returns the first problem found, in the order of the tests. Empty lists pass, and so do zero
// replicates, which give estimates without a spread.
OptionsCheck CheckOptions(const DiversityOptions& o) {
  for (const int q : o.orders) {
    if (q < 0 || q > 2) return OptionsCheck::kBadOrder;
  }
  if (o.endpoint && *o.endpoint < 1) return OptionsCheck::kBadEndpoint;
  if (o.knots < 1) return OptionsCheck::kBadKnots;
  for (const std::int64_t m : o.sizes) {
    if (m < 1) return OptionsCheck::kBadSize;
  }
  for (const double c : o.coverageTargets) {
    if (!InOpenUnit(c)) return OptionsCheck::kBadCoverage;
  }
  if (o.replicates < 0) return OptionsCheck::kBadReplicates;
  if (!InOpenUnit(o.level)) return OptionsCheck::kBadLevel;
  return OptionsCheck::kOk;
}

DiversityResult AnalyseDiversity(const SurveyProfile& p, const DiversityOptions& options,
                                 RandomGenerator& rng, const DiversityWatch& watch) {
  WorkerPool pool(static_cast<std::int32_t>(options.threads));
  return AnalyseDiversity(p, options, LogTables(p.size), pool, rng, watch);
}

DiversityResult AnalyseDiversity(const SurveyProfile& p, const DiversityOptions& options,
                                 const LogTables& tables, RandomGenerator& rng) {
  WorkerPool pool(static_cast<std::int32_t>(options.threads));
  return AnalyseDiversity(p, options, tables, pool, rng);
}

DiversityResult AnalyseDiversity(const SurveyProfile& p, const DiversityOptions& options,
                                 const LogTables& tables, WorkerPool& pool, RandomGenerator& rng,
                                 const DiversityWatch& watch) {
  const AnalysisPlan plan = MakePlan(p, options);
  const std::vector<double> reference = EvaluatePlan(p, tables, plan);
  const std::optional<std::vector<std::vector<double>>> drawn =
      BootstrapRows(p, tables, plan, options.replicates, pool, rng, watch);
  // An empty optional means the watch asked to stop, unlike an empty set of rows, which zero
  // replicates produce. The stopped result carries no figures.
  if (!drawn) {
    DiversityResult stopped;
    stopped.stopped = true;
    return stopped;
  }
  const std::vector<std::vector<double>>& rows = *drawn;
  // The same z serves the analytic Chao interval and all the bootstrap intervals.
  const double z = IntervalZ(options.level);
  const HillCurve curve(p, tables);

  DiversityResult r;
  r.profile = p;
  r.level = options.level;
  // Can be lower than options.replicates, because incidence replicates that detected no species
  // are dropped.
  r.replicatesUsed = static_cast<int>(rows.size());
  r.sampleCoverage = curve.Coverage(static_cast<double>(p.size));
  r.chao = EstimateChaoRichness(p, z);
  // True when units hold fewer than one incidence on average, for example a total of 8 over 10
  // units.
  r.fewIncidences = p.kind == DataKind::kIncidence && p.total < p.size;
  // back() needs a non-empty ascending list of sizes. This assignment has to precede
  // AddCoverageBased, which may raise the flag as well; assigning later would wipe that out.
  r.richnessBeyondDoubleSize = ListsRichness(plan.orders) && plan.sizes.back() > 2 * p.size;
  const Assembly a{p, plan, reference, rows, z};
  AddCurves(a, r);
  AddAsymptotic(a, curve, r);
  AddCoverageBased(a, curve, r);
  return r;
}

const char* SizeMethodName(SizeMethod method) {
  switch (method) {
    case SizeMethod::kRarefaction:
      return "rarefaction";
    case SizeMethod::kObserved:
      return "observed";
    default:
      return "extrapolation";
  }
}

}  // namespace tavo
