#include "random/binomial_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tavo {
namespace {

double BinomialPmf(std::int64_t n, double p, std::int64_t k) {
  const auto nd = static_cast<double>(n), kd = static_cast<double>(k);
  return std::exp(std::lgamma(nd + 1.0) - std::lgamma(kd + 1.0) - std::lgamma(nd - kd + 1.0) +
                  kd * std::log(p) + (nd - kd) * std::log1p(-p));
}

// Pearson's statistic of the draws against the exact pmf, over classes of
// at least 20 expected draws (counts pooled from 0 upwards until a class
// reaches that; what is left at the top joins the last class), with its
// degrees of freedom.
struct Fit {
  double chiSquare = 0.0;
  int freedom = -1;
};

Fit FitOf(const std::vector<std::int64_t>& observed, std::int64_t n, double p, int draws) {
  std::vector<double> expected(1, 0.0), seen(1, 0.0);
  for (std::int64_t k = 0; k <= n; ++k) {
    if (expected.back() >= 20.0) expected.push_back(0.0), seen.push_back(0.0);
    expected.back() += draws * BinomialPmf(n, p, k);
    seen.back() += static_cast<double>(observed[k]);
  }
  if (expected.size() > 1 && expected.back() < 20.0) {
    expected[expected.size() - 2] += expected.back();
    seen[seen.size() - 2] += seen.back();
    expected.pop_back(), seen.pop_back();
  }
  Fit fit;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    fit.chiSquare += (seen[i] - expected[i]) * (seen[i] - expected[i]) / expected[i];
    ++fit.freedom;
  }
  return fit;
}

// Each way of drawing (inversion, each region of the BTPE hat, the flip
// above 1/2) against the exact distribution: a wrong constant in the hat or
// a lost region shows as a chi-square far above its degrees of freedom.
TEST(BinomialDraw, FollowsTheExactDistribution) {
  const struct {
    std::int64_t n;
    double p;
  } cases[] = {{5, 0.3},     {40, 0.2},   {200, 0.04},   {20, 0.5},     {25, 0.42},
               {150, 0.25},  {500, 0.03}, {1000, 0.5},   {2000, 0.93},  {100000, 0.004},
               {30000, 0.3}, {3, 0.999},  {625, 0.0123}, {1000000, 0.5}};
  constexpr int kDraws = 200000;
  for (const auto& c : cases) {
    RandomGenerator rng;
    rng.SeedGenerator(12345);
    std::vector<std::int64_t> observed(static_cast<std::size_t>(c.n + 1), 0);
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
      const std::int64_t k = BinomialDraw(rng, c.n, c.p);
      ASSERT_GE(k, 0);
      ASSERT_LE(k, c.n);
      ++observed[k];
      sum += static_cast<double>(k);
    }
    const double mean = static_cast<double>(c.n) * c.p;
    const double sd = std::sqrt(mean * (1.0 - c.p));
    EXPECT_NEAR(sum / kDraws, mean, 5.0 * sd / std::sqrt(kDraws)) << c.n << " " << c.p;
    const Fit fit = FitOf(observed, c.n, c.p, kDraws);
    // About 5 standard deviations above the chi-square's mean.
    EXPECT_LT(fit.chiSquare, fit.freedom + 5.0 * std::sqrt(2.0 * fit.freedom) + 5.0)
        << c.n << " " << c.p << " (" << fit.freedom << " degrees of freedom)";
  }
}

TEST(BinomialDraw, DegenerateSharesDrawNothing) {
  RandomGenerator rng;
  rng.SeedGenerator(3);
  EXPECT_EQ(BinomialDraw(rng, 10, 0.0), 0);
  EXPECT_EQ(BinomialDraw(rng, 10, 1.0), 10);
  EXPECT_EQ(BinomialDraw(rng, 0, 0.5), 0);
  EXPECT_EQ(rng.Draws(), 0);
}

TEST(MultinomialDraw, SpreadsEveryItemByTheWeights) {
  // Unnormalised weights, zeros among them and at the end.
  const std::vector<double> weights = {2.0, 0.0, 1.0, 5.0, 0.5, 0.0, 1.5, 0.0};
  const double total = 10.0;
  constexpr int kDraws = 20000;
  constexpr std::int64_t kTrials = 300;
  RandomGenerator rng;
  rng.SeedGenerator(99);
  std::vector<std::int64_t> counts(weights.size());
  std::vector<double> sums(weights.size(), 0.0);
  for (int d = 0; d < kDraws; ++d) {
    MultinomialDraw(rng, kTrials, weights, counts);
    std::int64_t all = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
      all += counts[i];
      sums[i] += static_cast<double>(counts[i]);
      if (weights[i] == 0.0) {
        ASSERT_EQ(counts[i], 0) << i;
      }
    }
    ASSERT_EQ(all, kTrials);
  }
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const double p = weights[i] / total;
    const double sd = std::sqrt(kTrials * p * (1.0 - p) / kDraws);
    EXPECT_NEAR(sums[i] / kDraws, kTrials * p, 5.0 * sd + 1e-12) << i;
  }
  RandomGenerator again;
  again.SeedGenerator(99);
  std::vector<std::int64_t> first(weights.size());
  MultinomialDraw(again, kTrials, weights, first);
  RandomGenerator once;
  once.SeedGenerator(99);
  MultinomialDraw(once, kTrials, weights, counts);
  EXPECT_EQ(first, counts);
}

}  // namespace
}  // namespace tavo
