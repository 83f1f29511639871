// The binomial and multinomial deviates of the bootstrap, and the normal
// quantile behind every interval.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "diversity/binomial_deviate.h"
#include "diversity/normal_quantile.h"

namespace tavo {
namespace {

// Mean and variance of many draws within a few standard errors of n p and
// n p (1 - p); both branches (from zero, from the mode) and both halves of p.
TEST(BinomialDeviateTest, MatchesTheBinomialMoments) {
  const struct {
    std::int64_t n;
    double p;
  } cases[] = {{10, 0.3}, {50, 0.02}, {21457, 0.08}, {21457, 0.9}, {1000000, 0.5}, {5, 1.0}};
  RandomGenerator rng;
  rng.SeedGenerator(12345);
  constexpr int kDraws = 20000;
  for (const auto& c : cases) {
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < kDraws; ++i) {
      const auto x = static_cast<double>(BinomialDeviate(rng, c.n, c.p));
      ASSERT_GE(x, 0.0);
      ASSERT_LE(x, static_cast<double>(c.n));
      sum += x;
      squares += x * x;
    }
    const double mean = sum / kDraws;
    const double variance = squares / kDraws - mean * mean;
    const double expectedVariance = static_cast<double>(c.n) * c.p * (1.0 - c.p);
    EXPECT_NEAR(static_cast<double>(c.n) * c.p, mean,
                4.0 * std::sqrt(expectedVariance / kDraws) + 1e-12)
        << c.n << " " << c.p;
    EXPECT_NEAR(expectedVariance, variance, 0.06 * expectedVariance + 1e-12) << c.n << " " << c.p;
  }
}

TEST(BinomialDeviateTest, MultinomialSpendsEveryTrial) {
  RandomGenerator rng;
  rng.SeedGenerator(7);
  const std::vector<double> shares{0.5, 0.25, 0.125, 0.0625, 0.0625};
  double first = 0.0;
  for (int i = 0; i < 2000; ++i) {
    const auto counts = MultinomialDeviate(rng, 1000, shares);
    ASSERT_EQ(1000, std::accumulate(counts.begin(), counts.end(), std::int64_t{0}));
    first += static_cast<double>(counts[0]);
  }
  EXPECT_NEAR(500.0, first / 2000, 1.0);
}

TEST(NormalQuantileTest, GivesTheQuantilesToFullPrecision) {
  const struct {
    double p, x;
  } cases[] = {{0.975, 1.959963984540054},  {0.5, 0.0},
               {0.995, 2.5758293035489004}, {0.001, -3.090232306167813},
               {1e-10, -6.361340902404056}, {0.8, 0.8416212335729143}};
  for (const auto& c : cases) EXPECT_NEAR(c.x, NormalQuantile(c.p), 1e-14) << c.p;
  // Found by fuzzing: a level just below 1 gave z = NaN, and with it
  // intervals of 0 to infinity.
  const struct {
    double level, z;
  } levels[] = {{0.95, 1.959963984540054},
                {0.99, 2.5758293035489004},
                {0.9999999999999999, 8.292361075813595},
                {1e-300, 0.0}};
  for (const auto& c : levels) EXPECT_NEAR(c.z, IntervalZ(c.level), 1e-14) << c.level;
}

}  // namespace
}  // namespace tavo
