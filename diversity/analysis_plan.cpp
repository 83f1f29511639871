/*
 * Lays out one flat row of doubles and fills it from a single HillCurve. Each column function
 * builds on the one before it, so the filling loops and the row length follow one layout; a change
 * to a block's width shifts all blocks after it.
 */
#include "diversity/analysis_plan.h"

#include <cmath>
#include <limits>

#include "diversity/asymptotic_diversity.h"
#include "diversity/coverage_target.h"
#include "diversity/hill_curve.h"

namespace tavo {

std::size_t AnalysisPlan::Columns() const { return TargetColumn(coverageTargets.size(), 0); }

// The extra column per size holds the coverage. With 2 sizes, 3 orders and 1 target, size 1 has
// its orders in columns 4 to 6 and its coverage in 7; the asymptotes take 8 to 10, the target 11
// to 13, and Columns() gives 14.
std::size_t AnalysisPlan::CurveColumn(std::size_t size, std::size_t order) const {
  return size * (orders.size() + 1) + order;
}

std::size_t AnalysisPlan::CoverageColumn(std::size_t size) const {
  return CurveColumn(size, orders.size());
}

std::size_t AnalysisPlan::AsymptoticColumn(std::size_t order) const {
  return CurveColumn(sizes.size(), 0) + order;
}

std::size_t AnalysisPlan::TargetColumn(std::size_t target, std::size_t order) const {
  return AsymptoticColumn(orders.size()) + target * orders.size() + order;
}

namespace {

double Asymptotic(const HillCurve& curve, int order) {
  switch (order) {
    case 0:
      return AsymptoticRichness(curve.Profile(), curve.UndetectedPart());
    case 1:
      return curve.ShannonLimit();
    // Any order other than 0 or 1 gets the order 2 value here.
    default:
      return AsymptoticSimpson(curve.Profile());
  }
}

}  // namespace

std::vector<double> EvaluatePlan(const SurveyProfile& p, const LogTables& tables,
                                 const AnalysisPlan& plan) {
  const HillCurve curve(p, tables);
  std::vector<double> row(plan.Columns());
  for (std::size_t j = 0; j < plan.sizes.size(); ++j) {
    const auto m = static_cast<double>(plan.sizes[j]);
    for (std::size_t o = 0; o < plan.orders.size(); ++o)
      row[plan.CurveColumn(j, o)] = curve.Diversity(plan.orders[o], m);
    row[plan.CoverageColumn(j)] = curve.Coverage(m);
  }
  for (std::size_t o = 0; o < plan.orders.size(); ++o)
    row[plan.AsymptoticColumn(o)] = Asymptotic(curve, plan.orders[o]);
  for (std::size_t t = 0; t < plan.coverageTargets.size(); ++t) {
    const auto reached = SizeForCoverage(curve, plan.coverageTargets[t]);
    for (std::size_t o = 0; o < plan.orders.size(); ++o) {
      // NaN keeps the column in place, and ColumnSpread leaves it out.
      row[plan.TargetColumn(t, o)] = reached ? curve.Diversity(plan.orders[o], reached->size)
                                             : std::numeric_limits<double>::quiet_NaN();
    }
  }
  return row;
}

}  // namespace tavo
