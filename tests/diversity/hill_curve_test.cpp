// The deterministic values of the diversity curves: the worked example of
// the spider data and a table of small cases, each at six significant digits.

#include "diversity/hill_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "diversity/asymptotic_diversity.h"
#include "diversity/chao_richness.h"
#include "diversity/coverage_target.h"
#include "girdled.h"
#include "random/normal_distribution.h"

namespace tavo {
namespace {

// Written out as a literal, so the Chao bounds checked here do not depend on the library's own
// normal quantile.
constexpr double kZ95 = 1.959963984540054;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Six significant digits: the relative tolerance of half a unit in the sixth.
void ExpectSix(double expected, double actual, const std::string& what) {
  // NaN compares unequal to everything, itself included, so a table value of NaN needs its own
  // check; EXPECT_NEAR could not pass on it.
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual;
    return;
  }
  // Infinity minus infinity is NaN, so no tolerance works here; the value must equal the expected
  // infinity, sign included.
  if (std::isinf(expected)) {
    EXPECT_EQ(expected, actual) << what;
    return;
  }
  // The absolute 1e-12 matters when the expected value is 0, as for the coverage of all_singletons
  // at m = 2, where the relative part vanishes. For an expected 26 the tolerance is 1.3e-4.
  EXPECT_NEAR(expected, actual, std::fabs(expected) * 5e-6 + 1e-12) << what;
}

TEST(HillCurveTest, GirdledWorkedExample) {
  const SurveyProfile p = GirdledProfile();
  EXPECT_EQ(168, p.size);
  EXPECT_EQ(26, p.observed);
  EXPECT_EQ(12, p.Frequency(1));
  EXPECT_EQ(4, p.Frequency(2));
  const LogTables tables(p.size);
  const HillCurve curve(p, tables);
  // With n = 168, f1 = 12 and f2 = 4: 167/168 * 12 * 12 / (2 * 4) = 17.8929.
  ExpectSix(17.8929, curve.UndetectedPart().f0, "f0");
  // The factor is (n - 1) f1 / ((n - 1) f1 + 2 f2) = 167 * 12 / (167 * 12 + 8). The undetected
  // share shrinks by it with each individual added beyond n.
  EXPECT_DOUBLE_EQ(2004.0 / 2012.0, curve.UndetectedPart().factor);
  ExpectSix(0.928855, curve.Coverage(168), "C(n)");
  // One row at n itself, one rarefied to n/3 and one extrapolated. At m = 200 the richness is 26 +
  // 17.8929 * (1 - (2004/2012)^32) = 28.1417 and the coverage 1 - 12/168 * (2004/2012)^33 =
  // 0.937371.
  const struct {
    double m, q0, q1, q2, coverage;
  } rows[] = {{168, 26, 12.0597, 7.84000, 0.928855},
              {56, 15.8028, 10.1799, 7.24640, 0.876036},
              {200, 28.1417, 12.3037, 7.89172, 0.937371}};
  for (const auto& row : rows) {
    const std::string at = " at m = " + std::to_string(row.m);
    ExpectSix(row.q0, curve.Diversity(0, row.m), "0D" + at);
    ExpectSix(row.q1, curve.Diversity(1, row.m), "1D" + at);
    ExpectSix(row.q2, curve.Diversity(2, row.m), "2D" + at);
    ExpectSix(row.coverage, curve.Coverage(row.m), "C" + at);
  }
  ExpectSix(12.0514, curve.Diversity(1, 167), "1D(167)");
  ExpectSix(12.0514, curve.ShannonOneBelow(), "closed-form 1D(n-1)");
  // The fraction of the gap between 1D(n - 1) and the asymptote that the last individual closes.
  // The numerator is only about 0.0082, so six digits of beta require both diversities to be right
  // to about 4e-8, far tighter than their own checks above.
  const double beta = (curve.Diversity(1, 168) - curve.ShannonOneBelow()) /
                      (curve.ShannonLimit() - curve.ShannonOneBelow());
  ExpectSix(0.00463600, beta, "beta");
  ExpectSix(13.8263, curve.ShannonLimit(), "Shannon asymptote");
  ExpectSix(2.62657, std::log(curve.ShannonLimit()), "H");
  // n (n - 1) / sum x (x - 1) = 28056 / 3432 = 8.17483.
  ExpectSix(8.17483, AsymptoticSimpson(p), "Simpson asymptote");
  // A single individual's coverage is sum x (x - 1) / (n (n - 1)) = 3432 / 28056, the reciprocal
  // of the Simpson asymptote just checked.
  ExpectSix(0.122327, curve.Coverage(1), "C(1)");
  ExpectSix(43.8929, AsymptoticRichness(p, curve.UndetectedPart()), "Chao1 bootstrap row");
  const ChaoRichness chao = EstimateChaoRichness(p, kZ95);
  ExpectSix(43.8929, chao.estimate, "Chao1");
  ExpectSix(14.3056, chao.se, "Chao1 SE");
  // The interval is lognormal about the undetected part, not symmetric about the estimate: 17.8929
  // is divided and multiplied by exp(z sqrt(ln(1 + (se / 17.8929)^2))) = 3.966 and added to the 26
  // observed species. The lower bound therefore stays above the observed count.
  ExpectSix(30.5110, chao.lower, "Chao1 lower");
  ExpectSix(96.9712, chao.upper, "Chao1 upper");
}

// The closed form of 1D(N-1) must agree with the general rarefaction sum.
TEST(HillCurveTest, ClosedFormOneBelowAgreesWithRarefaction) {
  const SurveyProfile p = GirdledProfile();
  const LogTables tables(p.size);
  const HillCurve curve(p, tables);
  EXPECT_NEAR(curve.Diversity(1, 167), curve.ShannonOneBelow(), 1e-12);
}

// Coverage-based sizes are exact: the bisection with its linear step below
// C(n), the closed form above it, m raised to 1 below C(1).
TEST(HillCurveTest, SizesForTargetCoverages) {
  const SurveyProfile p = GirdledProfile();
  const LogTables tables(p.size);
  const HillCurve curve(p, tables);
  // 0.9 lies between C(56) = 0.876036 and C(168) = 0.928855, so the size comes from rarefaction.
  // It is fractional because coverage is interpolated between the whole sizes 84 and 85.
  const auto at90 = SizeForCoverage(curve, 0.9);
  // ASSERT, not EXPECT: the result is dereferenced next, and an empty one must end the test first.
  ASSERT_TRUE(at90);
  EXPECT_NEAR(84.87563, at90->size, 1e-5);
  EXPECT_NEAR(0.9, at90->coverage, 1e-14);
  const auto at95 = SizeForCoverage(curve, 0.95);
  ASSERT_TRUE(at95);
  // Beyond n the coverage is 1 - (f1/n) A^(m* + 1) with A = 2004/2012, so
  // 0.95 is reached at m* = ln(168 * 0.05 / 12) / ln(A) - 1 = 88.525293:
  // m = 256.525292510519.
  EXPECT_NEAR(256.525292510519, at95->size, 1e-9);
  // Feeding the size back through the curve checks the inversion itself, independently of the
  // coverage that the result reports.
  EXPECT_NEAR(0.95, curve.Coverage(at95->size), 1e-14);
  EXPECT_NEAR(0.95, at95->coverage, 1e-14);
  const auto atLow = SizeForCoverage(curve, 0.05);
  ASSERT_TRUE(atLow);
  EXPECT_EQ(1.0, atLow->size);
  // The reported coverage is the one attained at size 1, not the 0.05 asked for.
  ExpectSix(0.122327, atLow->coverage, "C(1)");
  // The boundary between the two methods: a target of exactly C(n) must give n with no rounding
  // error.
  EXPECT_EQ(168.0, SizeForCoverage(curve, curve.Coverage(168))->size);
  // With singletons present the extrapolated coverage approaches 1 but no finite size reaches it,
  // so the result is empty.
  EXPECT_FALSE(SizeForCoverage(curve, 1.0));
}

// A value of the table: what to evaluate, by name, and what it should give.
struct Quantity {
  const char* name;
  // A plain function pointer, so the lambdas below must stay without captures. Asymptotes and Chao
  // values ignore m.
  double (*of)(const SurveyProfile& p, const HillCurve& curve, double m);
};

struct Expectation {
  Quantity quantity;
  // Individuals for abundance data, sampling units for incidence data; the rows of quantities that
  // ignore it hold 0.
  double m;
  double value;
};

struct SmallCase {
  const char* name;
  DataKind kind;
  // The number of sampling units of incidence data, which the counts alone cannot give. Abundance
  // cases pass 0, their size being the sum of the counts.
  std::int64_t units;
  std::vector<std::int64_t> counts;
  std::vector<Expectation> expected;
};

ChaoRichness Chao(const SurveyProfile& p) { return EstimateChaoRichness(p, kZ95); }

namespace Q {
constexpr Quantity kQ0{
    "0D", [](const SurveyProfile&, const HillCurve& c, double m) { return c.Diversity(0, m); }};
constexpr Quantity kQ1{
    "1D", [](const SurveyProfile&, const HillCurve& c, double m) { return c.Diversity(1, m); }};
constexpr Quantity kQ2{
    "2D", [](const SurveyProfile&, const HillCurve& c, double m) { return c.Diversity(2, m); }};
constexpr Quantity kCoverage{
    "coverage", [](const SurveyProfile&, const HillCurve& c, double m) { return c.Coverage(m); }};
constexpr Quantity kAsymptote0{"richness asymptote",
                               [](const SurveyProfile& p, const HillCurve& c, double) {
                                 return AsymptoticRichness(p, c.UndetectedPart());
                               }};
constexpr Quantity kAsymptote1{"Shannon asymptote", [](const SurveyProfile&, const HillCurve& c,
                                                       double) { return c.ShannonLimit(); }};
constexpr Quantity kAsymptote2{"Simpson asymptote", [](const SurveyProfile& p, const HillCurve&,
                                                       double) { return AsymptoticSimpson(p); }};
constexpr Quantity kChao{
    "Chao", [](const SurveyProfile& p, const HillCurve&, double) { return Chao(p).estimate; }};
constexpr Quantity kChaoSe{
    "Chao SE", [](const SurveyProfile& p, const HillCurve&, double) { return Chao(p).se; }};
constexpr Quantity kChaoLower{
    "Chao lower", [](const SurveyProfile& p, const HillCurve&, double) { return Chao(p).lower; }};
constexpr Quantity kChaoUpper{
    "Chao upper", [](const SurveyProfile& p, const HillCurve&, double) { return Chao(p).upper; }};
}  // namespace Q

const DataKind kAbund = DataKind::kAbundance;
const DataKind kIncid = DataKind::kIncidence;

// Each case reaches an edge of the formulas. Without doubletons f1 (f1 - 1) / 2 replaces f1^2 / (2
// f2): f2_zero gives 5 + 10/11 * 3 = 7.72727. A lone singleton then adds nothing, and coverage
// jumps from 8/9 at m = 8 to 1 at 9. With all singletons no species repeats, so 2D equals m and
// its asymptote is infinite. Incidence data at one unit give the mean number of species per unit,
// 15/10 = 1.5 for every order, and this may fall below 1, as 5/10 does.
const SmallCase kSmallCases[] = {
    {"f2_zero",
     kAbund,
     0,
     {5, 3, 1, 1, 1},
     {{Q::kQ0, 5, 3.22944},
      {Q::kQ1, 5, 2.88385},
      {Q::kQ2, 5, 2.57009},
      {Q::kCoverage, 11, 0.752066},
      {Q::kQ0, 20, 6.57064},
      {Q::kQ1, 20, 4.72947},
      {Q::kQ2, 20, 3.64238},
      {Q::kChao, 0, 7.72727},
      {Q::kChaoSe, 0, 4.00716},
      {Q::kChaoLower, 0, 5.33330},
      {Q::kChaoUpper, 0, 27.3162}}},
    {"f1_zero",
     kAbund,
     0,
     {5, 3, 2, 2},
     {{Q::kCoverage, 11, 1},
      {Q::kCoverage, 12, 1},
      {Q::kQ0, 24, 4},
      {Q::kQ1, 24, 4.05497},
      {Q::kQ2, 24, 3.85401},
      {Q::kChao, 0, 4},
      {Q::kChaoSe, 0, 0.494279},
      {Q::kChaoLower, 0, 4},
      {Q::kChaoUpper, 0, 5.41142}}},
    {"one_singleton_no_doubleton",
     kAbund,
     0,
     {5, 3, 1},
     {{Q::kCoverage, 8, 0.888889},
      {Q::kCoverage, 9, 1},
      {Q::kQ0, 18, 3},
      {Q::kQ1, 18, 2.80310},
      {Q::kChao, 0, 3},
      {Q::kChaoSe, 0, 0.502812},
      {Q::kChaoLower, 0, 3},
      {Q::kChaoUpper, 0, 4.64222}}},
    {"one_singleton_with_doubleton",
     kAbund,
     0,
     {5, 2, 1},
     {{Q::kCoverage, 9, 0.924383},
      {Q::kQ0, 16, 3.37891},
      {Q::kChao, 0, 3.4375},
      {Q::kChaoSe, 0, 1.18090},
      {Q::kChaoLower, 0, 3.02531},
      {Q::kChaoUpper, 0, 10.5639}}},
    {"all_singletons",
     kAbund,
     0,
     {1, 1, 1, 1},
     {{Q::kCoverage, 4, 0.181818},
      {Q::kCoverage, 2, 0},
      {Q::kQ0, 8, 6.48344},
      {Q::kQ1, 8, 7.03195},
      {Q::kQ2, 8, 8},
      {Q::kQ2, 3, 3},
      {Q::kAsymptote2, 0, kInf},
      {Q::kChao, 0, 8.5},
      {Q::kChaoSe, 0, 5.27515},
      {Q::kChaoLower, 0, 4.72729},
      {Q::kChaoUpper, 0, 31.8431}}},
    {"incidence_q2_zero",
     kIncid,
     10,
     {5, 4, 3, 1, 1, 1},
     {{Q::kQ0, 1, 1.5},
      {Q::kQ1, 1, 1.5},
      {Q::kQ2, 1, 1.5},
      {Q::kQ1, 5, 3.91837},
      {Q::kCoverage, 10, 0.82},
      {Q::kQ0, 20, 7.75857},
      {Q::kAsymptote0, 0, 8.7},
      {Q::kAsymptote1, 0, 6.44950},
      {Q::kAsymptote2, 0, 5.32895}}},
    {"incidence_q1_zero",
     kIncid,
     10,
     {5, 4, 3, 2, 2},
     {{Q::kCoverage, 9, 1}, {Q::kQ1, 20, 5.06189}, {Q::kAsymptote2, 0, 5.48571}}},
    {"incidence_fewer_incidences_than_units",
     kIncid,
     10,
     {2, 1, 1, 1},
     {{Q::kQ0, 1, 0.5},
      {Q::kCoverage, 10, 0.441379},
      {Q::kChao, 0, 8.05},
      {Q::kChaoLower, 0, 4.44274},
      {Q::kChaoUpper, 0, 41.0476}}},
    {"every_species_in_every_unit",
     kIncid,
     4,
     {4, 4, 4},
     {{Q::kAsymptote0, 0, 3},
      {Q::kAsymptote1, 0, 3},
      {Q::kAsymptote2, 0, 3},
      {Q::kCoverage, 4, 1},
      {Q::kQ0, 8, 3}}},
    // Found by fuzzing: with three units and no uniques the analytic
    // variance is negative; the interval was then half a number, half NaN.
    {"incidence_negative_chao_variance",
     kIncid,
     3,
     {3, 3, 2, 2, 2, 2, 2, 2, 2, 3},
     {{Q::kChao, 0, 10},
      {Q::kChaoSe, 0, kNaN},
      {Q::kChaoLower, 0, kNaN},
      {Q::kChaoUpper, 0, kNaN}}},
    {"one_species",
     kAbund,
     0,
     {7},
     {{Q::kQ0, 3, 1},
      {Q::kQ1, 3, 1},
      {Q::kQ2, 3, 1},
      {Q::kQ0, 14, 1},
      {Q::kQ1, 14, 1},
      {Q::kQ2, 14, 1},
      {Q::kAsymptote1, 0, 1},
      {Q::kAsymptote2, 0, 1}}},
};

// Empty fixture that only ties the tests to their parameter type.
class SmallCaseTest : public testing::TestWithParam<SmallCase> {};

TEST_P(SmallCaseTest, GivesTheCheckedValues) {
  const SmallCase& c = GetParam();
  const SurveyProfile p = MakeProfile(c.counts, c.kind, c.units);
  const LogTables tables(p.size);
  const HillCurve curve(p, tables);
  for (const Expectation& e : c.expected) {
    ExpectSix(e.value, e.quantity.of(p, curve, e.m),
              std::string(e.quantity.name) + " at m = " + std::to_string(e.m));
  }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SmallCaseTest, testing::ValuesIn(kSmallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Large samples: the ratios of binomial coefficients come from log tables;
// at n in the tens of thousands no value may overflow or lose its digits.
TEST(HillCurveTest, LargeSampleStaysFiniteAndMonotone) {
  std::vector<std::int64_t> counts;
  // 7919 leaves 319 modulo 400, which shares no factor with 400, so the 300 counts are all
  // different: 320, 239 and so on. Remainder 0 would need k = 400, so the smallest count is 2, at
  // k = 79.
  for (std::int64_t k = 1; k <= 300; ++k) counts.push_back((k * 7919) % 400 + 1);
  const SurveyProfile p = MakeProfile(counts, DataKind::kAbundance);
  const LogTables tables(p.size);
  const HillCurve curve(p, tables);
  double previous = 0.0;
  // Thirty-four sizes from 1 to nearly 2n, about half rarefied and half extrapolated, so the check
  // for monotone values also crosses the join at n.
  for (double m = 1; m <= 2.0 * static_cast<double>(p.size); m += p.size / 17.0) {
    const double d = curve.Diversity(0, std::floor(m));
    EXPECT_TRUE(std::isfinite(d));
    // No tolerance: equal neighbours pass, but even a drop from rounding fails.
    EXPECT_GE(d, previous);
    previous = d;
  }
  // A single individual is one species: no rounding of the log-factorials
  // may show there.
  for (int order = 0; order <= 2; ++order) EXPECT_NEAR(1.0, curve.Diversity(order, 1), 1e-15);
  // Rarefying to n - 1 loses exactly the species of one individual with
  // probability 1/n each: 0D(n - 1) = S_obs - f1/n.
  const auto n = static_cast<double>(p.size);
  // The tolerance is wider than for the coverage below because the value is near 300, not near 1;
  // relative to the values the two are of similar strictness.
  EXPECT_NEAR(300.0 - static_cast<double>(p.Frequency(1)) / n, curve.Diversity(0, n - 1), 1e-9);
  EXPECT_NEAR(1.0 - static_cast<double>(p.Frequency(1)) / n, curve.Coverage(n - 1), 1e-12);
}

}  // namespace
}  // namespace tavo
