/*
 * Tests normal, gamma, Poisson and negative binomial deviates by their moments, by chi-square
 * against exact distributions, and by how far they advance the generator. Parameterised cases pair
 * a drawing function with its reference values, and shared helpers do the sampling and the
 * comparison. Each sampling test seeds its own generator, so a run repeats the same draws and its
 * outcome does not depend on test order. A change in how many uniforms a deviate uses shifts all
 * later draws and so changes the measured statistics.
 */
#include "random/deviates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tavo {
namespace {

struct Moments {
  double mean = 0;
  double variance = 0;
};

// Needs n of at least 2, because the variance divides by n - 1. Draws 1, 2, 3 give sum 6 and sumSq
// 14, so the mean is 2 and the variance (14 - 6 * 2) / 2 = 1.
Moments Sample(int n, const std::function<double()>& draw) {
  double sum = 0, sumSq = 0;
  for (int i = 0; i < n; ++i) {
    const double x = draw();
    sum += x;
    sumSq += x * x;
  }
  Moments m;
  m.mean = sum / n;
  m.variance = (sumSq - sum * m.mean) / (n - 1);
  return m;
}

TEST(NormalDeviate, HeightTableFollowsItsRule) {
  const auto& height = NormalHeightTable();
  const int indices[] = {0, 22, 32, 64, 128};
  const int expected[] = {201, 158, 122, 28, 1};
  for (int n = 0; n < 5; ++n) EXPECT_EQ(height[indices[n]], expected[n]) << indices[n];
  // The comparison reaches index 128, so the table needs at least 129 entries; equal neighbours
  // are allowed.
  for (int i = 0; i < 128; ++i) EXPECT_GE(height[i], height[i + 1]) << i;
}

TEST(NormalDeviate, HasMeanZeroVarianceOneAndTheNormalDistributionFunction) {
  RandomGenerator rng;
  rng.SeedGenerator(2024);
  constexpr int kDraws = 400000;
  const double points[] = {-3.0, -2.0, -1.0, -0.3, 0.0, 0.5, 1.0, 2.0, 3.0};
  int below[9] = {};
  int beyondFour = 0;
  const Moments m = Sample(kDraws, [&] {
    const double x = NormalDeviate(rng);
    for (int p = 0; p < 9; ++p) below[p] += x < points[p];
    beyondFour += std::fabs(x) >= 4;
    return x;
  });
  // The standard error of the mean is 1 / sqrt(400000), about 0.0016, so this allows five of them;
  // the variance bound is equally wide on its own scale.
  EXPECT_NEAR(m.mean, 0.0, 0.008);
  EXPECT_NEAR(m.variance, 1.0, 0.012);
  for (int p = 0; p < 9; ++p) {
    // The normal distribution function written with erfc, which keeps its precision in the lower
    // tail; at 1.0 it gives about 0.841.
    const double cdf = 0.5 * std::erfc(-points[p] / std::sqrt(2.0));
    EXPECT_NEAR(static_cast<double>(below[p]) / kDraws, cdf, 0.004) << points[p];
  }
  // The tail beyond 4 holds 6.3e-5 of the mass: about 25 draws here.
  EXPECT_GT(beyondFour, 5);
  EXPECT_LT(beyondFour, 60);
}

// The strips of the table method as bins: a wrong table entry moves mass
// between a strip and its alias and shows in the chi-square statistic.
TEST(NormalDeviate, FillsEveryStripAndTheTailInProportion) {
  RandomGenerator rng;
  rng.SeedGenerator(77);
  constexpr int kDraws = 2000000;
  constexpr int kBins = 129;  // |x| in strips of 1/32 up to 4, then the tail
  std::vector<int> count(kBins, 0);
  // Truncation picks the strip: |x| = 1.0 lands in bin 32. Values from 4 upwards would run past
  // the array and are clamped to the tail bin, 128.
  for (int n = 0; n < kDraws; ++n)
    ++count[std::min(kBins - 1, static_cast<int>(std::fabs(NormalDeviate(rng)) * 32))];
  double chiSquare = 0;
  for (int b = 0; b < kBins; ++b) {
    const double upper = b == kBins - 1 ? 1.0 : std::erf((b + 1) / 32.0 / std::sqrt(2.0));
    // erf(z / sqrt(2)) is the chance of |x| < z, so the difference is the mass of one strip. Even
    // the thinnest strip, just below 4, expects about 18 draws, so no bins need merging.
    const double expected = kDraws * (upper - std::erf(b / 32.0 / std::sqrt(2.0)));
    chiSquare += (count[b] - expected) * (count[b] - expected) / expected;
  }
  EXPECT_LT(chiSquare, 185.0);  // the 0.999 quantile for 128 degrees of freedom
}

// Each case: the deviate, its mean and variance, and tolerances a correct
// implementation meets with the fixed seed (about five standard errors).
struct MomentCase {
  // Becomes part of the generated test name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  std::string name;
  std::function<double(RandomGenerator&)> draw;
  double mean;
  double variance;
  double meanTolerance;
  double varianceTolerance;
  // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
  // bytes of the case.
  friend void PrintTo(const MomentCase& c, std::ostream* os) { *os << c.name; }
};

class DeviateMoments : public ::testing::TestWithParam<MomentCase> {};

TEST_P(DeviateMoments, MatchTheDistribution) {
  const MomentCase& c = GetParam();
  RandomGenerator rng;
  rng.SeedGenerator(31337);
  const Moments m = Sample(200000, [&] { return c.draw(rng); });
  EXPECT_NEAR(m.mean, c.mean, c.meanTolerance);
  EXPECT_NEAR(m.variance, c.variance, c.varianceTolerance);
}

// With unit scale a gamma deviate has mean and variance both equal to its shape. The shape is
// multiplied by 100 for the name because a decimal point is not allowed there: 2.5 becomes
// Gamma_250. The lambda captures by value since it outlives this call.
MomentCase Gamma(double a, double meanTol, double varTol) {
  return {"Gamma_" + std::to_string(static_cast<int>(a * 100)),
          [a](RandomGenerator& rng) { return GammaDeviate(rng, a); },
          a,
          a,
          meanTol,
          varTol};
}

MomentCase Poisson(double mu, double meanTol, double varTol) {
  return {"Poisson_" + std::to_string(static_cast<int>(mu * 100)),
          [mu](RandomGenerator& rng) { return static_cast<double>(PoissonDeviate(rng, mu)); },
          mu,
          mu,
          meanTol,
          varTol};
}

// The variance exceeds the mean by m * m / k: for m = 4 and k = 1 it is 4 + 16 = 20.
MomentCase NegBinomial(double m, double k, double meanTol, double varTol) {
  return {
      "NegBinomial_" + std::to_string(static_cast<int>(m * 100)) + "_" +
          std::to_string(static_cast<int>(k * 100)),
      [m, k](RandomGenerator& rng) { return static_cast<double>(NegBinomialDeviate(rng, m, k)); },
      m,
      m + m * m / k,
      meanTol,
      varTol};
}

// Cases sit close to the switch points, such as Poisson means 9.9 and 10.0, so both methods are
// tested where one hands over to the other.
INSTANTIATE_TEST_SUITE_P(
    Deviates, DeviateMoments,
    ::testing::Values(
        // Shapes below 1 (GS), from 1 to 3.686, to 13.022 and beyond (GD's three hats).
        Gamma(0.05, 0.003, 0.01), Gamma(0.4, 0.008, 0.03), Gamma(0.9, 0.011, 0.05),
        Gamma(1.0, 0.012, 0.05), Gamma(2.5, 0.018, 0.08), Gamma(7.0, 0.03, 0.18),
        Gamma(13.5, 0.045, 0.3), Gamma(60.0, 0.09, 1.2),
        // Means below 10 (table look-up) and from 10 on (normal with exact test).
        Poisson(0.3, 0.007, 0.01), Poisson(2.0, 0.016, 0.04), Poisson(9.9, 0.035, 0.2),
        Poisson(10.0, 0.035, 0.2), Poisson(37.5, 0.07, 0.7), Poisson(1000.0, 0.36, 20.0),
        NegBinomial(0.5, 0.2, 0.01, 0.15), NegBinomial(4.0, 1.0, 0.05, 0.7),
        NegBinomial(25.0, 3.0, 0.18, 10.0), NegBinomial(8.0, 50.0, 0.04, 0.25)),
    [](const auto& info) { return info.param.name; });

// Regularized lower incomplete gamma P(a, x): its power series below
// x = a + 1, the continued fraction of the upper function above (modified
// Lentz evaluation).
double GammaCdf(double a, double x) {
  if (x <= 0) return 0;
  // Kept as a logarithm so that the power, the exponential and the gamma function combine before
  // exp is taken, instead of overflowing or underflowing separately.
  const double logPrefix = a * std::log(x) - x - std::lgamma(a);
  if (x < a + 1) {
    double term = 1 / a, sum = term;
    // Each term is the previous one times x / (a + n), and the loop ends once a term no longer
    // affects the sum. For a = 1 the sum is (e^x - 1) / x, which the prefix x * e^-x turns into 1
    // - e^-x.
    for (int n = 1; n < 1000 && term > sum * 1e-16; ++n) sum += term *= x / (a + n);
    return sum * std::exp(logPrefix);
  }
  // Stands in for a zero denominator, so that the divisions below stay defined.
  constexpr double kTiny = 1e-300;
  double b = x + 1 - a, c = 1 / kTiny, d = 1 / b, h = d;
  for (int n = 1; n < 1000; ++n) {
    const double an = -n * (n - a);
    b += 2;
    d = an * d + b;
    d = std::fabs(d) < kTiny ? kTiny : d;
    c = b + an / c;
    c = std::fabs(c) < kTiny ? kTiny : c;
    d = 1 / d;
    const double step = d * c;
    h *= step;
    // Neighbouring doubles next to 1 are at least 1.1e-16 apart, so this stops only when step is
    // exactly 1; the loop bound ends it otherwise. For a = 1 that happens at n = 1, since an is 0
    // there.
    if (std::fabs(step - 1) < 1e-16) break;
  }
  return 1 - std::exp(logPrefix) * h;
}

// Chi-square of observed against expected bin counts, bins merged from the
// left until each expects at least 50; passes below the 0.999 quantile
// (Wilson-Hilferty).
bool ChiSquareFits(const std::vector<double>& observed, const std::vector<double>& expected) {
  double chiSquare = 0, o = 0, e = 0;
  int bins = 0;
  for (std::size_t b = 0; b < observed.size(); ++b) {
    o += observed[b];
    e += expected[b];
    // The last group is closed even below 50, as no bins remain to merge it with. Its expected
    // count is a divisor and must be above zero.
    if (e >= 50 || b + 1 == observed.size()) {
      chiSquare += (o - e) * (o - e) / e;
      ++bins;
      o = e = 0;
    }
  }
  // Observed and expected totals agree, which costs one degree of freedom. At least two groups are
  // needed, or the next line divides by zero.
  const double df = bins - 1;
  const double h = 2 / (9 * df);
  // 3.09 is the normal 0.999 quantile. For 20 degrees of freedom h is about 0.0111 and the limit
  // about 45.4.
  const double limit = df * std::pow(1 - h + 3.09 * std::sqrt(h), 3);
  // Records the failure itself, so callers can ignore the returned value.
  EXPECT_LT(chiSquare, limit) << bins << " bins";
  return chiSquare < limit;
}

constexpr int kShapeDraws = 500000;

class GammaDistribution : public ::testing::TestWithParam<double> {};

// Bins on a log scale around the shape: fine enough at both ends to see a
// wrong rejection constant in any branch.
TEST_P(GammaDistribution, FollowsTheGammaDistributionFunction) {
  const double a = GetParam();
  RandomGenerator rng;
  rng.SeedGenerator(555);
  std::vector<double> edges;
  // Gives 65 edges, six to a doubling, from about a / 102 up to 16 * a; edge 40 is the shape
  // itself.
  for (int i = 0; i <= 64; ++i) edges.push_back(a * std::pow(2.0, (i - 40) / 6.0));
  // One bin more than there are edges, for draws below the first and above the last.
  std::vector<double> observed(edges.size() + 1, 0), expected(edges.size() + 1, 0);
  for (int n = 0; n < kShapeDraws; ++n) {
    const double x = GammaDeviate(rng, a);
    // The index of the first edge greater than x is the bin number, so a draw equal to an edge
    // counts in the bin above it.
    observed[std::upper_bound(edges.begin(), edges.end(), x) - edges.begin()] += 1;
  }
  double previous = 0;
  for (std::size_t b = 0; b <= edges.size(); ++b) {
    const double cdf = b < edges.size() ? GammaCdf(a, edges[b]) : 1.0;
    expected[b] = kShapeDraws * (cdf - previous);
    previous = cdf;
  }
  ChiSquareFits(observed, expected);
}

INSTANTIATE_TEST_SUITE_P(Deviates, GammaDistribution,
                         ::testing::Values(0.05, 0.5, 0.95, 1.0, 1.7, 3.0, 5.0, 12.0, 14.0, 40.0));

// Discrete deviates against their probability functions on 0 .. 4000.
struct PmfCase {
  std::string name;
  std::function<std::int32_t(RandomGenerator&)> draw;
  std::function<double(int)> logPmf;
  friend void PrintTo(const PmfCase& c, std::ostream* os) { *os << c.name; }
};

class DiscreteDistribution : public ::testing::TestWithParam<PmfCase> {};

TEST_P(DiscreteDistribution, FollowsItsProbabilityFunction) {
  const PmfCase& c = GetParam();
  constexpr int kMax = 4000;
  RandomGenerator rng;
  rng.SeedGenerator(909);
  // Slots 0 to 4000 hold single values and slot 4001 gathers everything larger.
  std::vector<double> observed(kMax + 2, 0), expected(kMax + 2, 0);
  for (int n = 0; n < kShapeDraws; ++n) ++observed[std::min(c.draw(rng), kMax + 1)];
  double total = 0;
  for (int k = 0; k <= kMax; ++k) total += expected[k] = kShapeDraws * std::exp(c.logPmf(k));
  // The tail gets what the listed values leave over; rounding can carry their total slightly past
  // the number of draws, hence the floor at zero.
  expected[kMax + 1] = std::max(0.0, kShapeDraws - total);
  ChiSquareFits(observed, expected);
}

PmfCase PoissonPmf(double mu) {
  // lgamma(k + 1) is the logarithm of k factorial. For mu = 1 and k = 2 the result is -1 - ln 2, a
  // probability of about 0.184.
  return {"Poisson_" + std::to_string(static_cast<int>(mu * 100)),
          [mu](RandomGenerator& rng) { return PoissonDeviate(rng, mu); },
          [mu](int k) { return k * std::log(mu) - mu - std::lgamma(k + 1.0); }};
}

PmfCase NegBinomialPmf(double m, double k) {
  return {"NegBinomial_" + std::to_string(static_cast<int>(m * 100)) + "_" +
              std::to_string(static_cast<int>(k * 100)),
          [m, k](RandomGenerator& rng) { return NegBinomialDeviate(rng, m, k); },
          [m, k](int x) {
            // Gamma functions replace factorials because k need not be whole. At x = 0 they
            // cancel, leaving k * log(k / (m + k)): for m = 3 and k = 0.3 a probability of about
            // 0.49.
            return std::lgamma(x + k) - std::lgamma(k) - std::lgamma(x + 1.0) +
                   k * std::log(k / (m + k)) + x * std::log(m / (m + k));
          }};
}

INSTANTIATE_TEST_SUITE_P(Deviates, DiscreteDistribution,
                         ::testing::Values(PoissonPmf(0.2), PoissonPmf(1.0), PoissonPmf(4.5),
                                           PoissonPmf(9.99), PoissonPmf(10.0), PoissonPmf(23.0),
                                           PoissonPmf(150.0), NegBinomialPmf(3.0, 0.3),
                                           NegBinomialPmf(12.0, 2.0), NegBinomialPmf(40.0, 15.0)),
                         [](const auto& info) { return info.param.name; });

// A draw count is visible as the state a twin generator reaches.
int DrawsConsumed(std::uint32_t seed, const std::function<void(RandomGenerator&)>& call) {
  RandomGenerator rng, twin;
  rng.SeedGenerator(seed);
  twin.SeedGenerator(seed);
  call(rng);
  for (int n = 0; n < 1000; ++n) {
    if (twin.GeneratorState() == rng.GeneratorState()) return n;
    twin.UniformDeviate();
  }
  return -1;
}

TEST(Deviates, ZeroMeansReturnZeroAfterOneDraw) {
  for (std::uint32_t seed : {1u, 5u, 99u, 123456u}) {
    RandomGenerator rng;
    rng.SeedGenerator(seed);
    EXPECT_EQ(PoissonDeviate(rng, 0.0), 0);
    EXPECT_EQ(NegBinomialDeviate(rng, 0.0, 0.7), 0);
    EXPECT_EQ(NegBinomialDeviate(rng, 0.0, 3.0), 0);
    // The result is certain, yet one uniform is still used up, so a zero mean moves the generator
    // on.
    EXPECT_EQ(DrawsConsumed(seed, [](RandomGenerator& r) { PoissonDeviate(r, 0.0); }), 1);
  }
}

TEST(Deviates, NormalUsuallyConsumesOneUniformAndNegBinomialAGammaThenAPoisson) {
  int single = 0;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    const int n = DrawsConsumed(seed, [](RandomGenerator& r) { NormalDeviate(r); });
    ASSERT_GE(n, 1);
    // Counts the seeds whose first deviate took exactly one uniform; the bound after the loop asks
    // for more than nine in ten.
    single += n == 1;
    RandomGenerator a, b;
    a.SeedGenerator(seed);
    b.SeedGenerator(seed);
    const std::int32_t x = NegBinomialDeviate(a, 3.0, 1.5);
    const double g = GammaDeviate(b, 1.5);
    const double p = 1.5 / 4.5;
    // Here p = k / (m + k) = 1/3, so the gamma value is doubled and the Poisson mean averages 1.5
    // * 2 = 3. The gamma draw must come first, or the two calls would use different uniforms and
    // the exact comparison would fail.
    EXPECT_EQ(x, PoissonDeviate(b, g * ((1 - p) / p)));
    EXPECT_EQ(a.GeneratorState(), b.GeneratorState());
  }
  EXPECT_GT(single, 180);
}

TEST(Deviates, NegBinomialWithAHugeAggregationParameterApproachesThePoisson) {
  RandomGenerator rng;
  rng.SeedGenerator(8);
  // In double precision 5 + 1e20 equals 1e20, so p would round to 1 and (1 - p) / p to 0, making
  // every draw zero. The expected mean of 5 rules that out.
  const Moments m = Sample(50000, [&] { return NegBinomialDeviate(rng, 5.0, 1e20); });
  EXPECT_NEAR(m.mean, 5.0, 0.06);
  EXPECT_NEAR(m.variance, 5.0, 0.2);
}

}  // namespace
}  // namespace tavo
