#include "diversity/coverage_spread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "diversity/diversity_report.h"

namespace tavo {
namespace {

// Thirty common species and two singletons: the coverage passes 0.99 within
// the first knot after size 1.
SurveyProfile WellSampled() {
  std::vector<std::int64_t> counts{1, 1};
  for (int i = 0; i < 30; ++i) counts.push_back(50 + 15 * i);
  return MakeProfile(counts, DataKind::kAbundance);
}

double LargestGap(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  double gap = 0.0;
  for (std::size_t i = 1; i < values.size(); ++i) gap = std::max(gap, values[i] - values[i - 1]);
  return gap;
}

std::vector<double> Coverages(const DiversityResult& r) {
  std::vector<double> c;
  for (const CurvePoint& p : r.coverage) c.push_back(p.estimate.value);
  return c;
}

DiversityResult Analyse(const SurveyProfile& p, const DiversityOptions& options) {
  RandomGenerator rng;
  rng.SeedGenerator(5);
  return AnalyseDiversity(p, options, rng);
}

// The added sizes close the gaps along the coverage axis, and cut back to
// the analysis's own sizes the result is the plain analysis to the byte.
TEST(CoverageSpreadTest, SpreadsTheCoveragesAndLeavesTheTablesAsTheyWere) {
  const SurveyProfile p = WellSampled();
  DiversityOptions options;
  options.replicates = 30;
  const DiversityResult plain = Analyse(p, options);
  const DiversityResult spread = Analyse(p, WithCoverageSpread(p, options, 40));
  const std::vector<double> before = Coverages(plain), after = Coverages(spread);
  const double span = *std::max_element(after.begin(), after.end()) - after.front();
  EXPECT_GT(LargestGap(before), 0.5 * span);
  EXPECT_LT(LargestGap(after), 0.05 * span);

  const DiversityResult cut = AtSizes(spread, CurveSizesOf(p, options));
  EXPECT_EQ(CurvesCsv(cut), CurvesCsv(plain));
  EXPECT_EQ(AsymptoticCsv(cut), AsymptoticCsv(plain));
}

}  // namespace
}  // namespace tavo
