// The binomial and multinomial deviates of the diversity bootstrap.

#include "random/binomial_deviate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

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

}  // namespace
}  // namespace tavo
