// The bootstrap intervals checked statistically: surveys simulated from a
// known community of 300 species with lognormal abundances; the 95 %
// interval of the rarefied richness at half the sample size must cover the
// community's true expected richness at that size in 85-99 % of them.
//
// A sample drawn multinomially from the community and rarefied to m has, in
// expectation, exactly the community's expected richness at m:
// sum_i 1 - (1 - p_i)^m.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "diversity/diversity_analysis.h"
#include "random/binomial_deviate.h"
#include "random/deviates.h"

namespace tavo {
namespace {

constexpr int kSpecies = 300;
constexpr int kSurveys = 200;

std::vector<double> LognormalCommunity(RandomGenerator& rng) {
  std::vector<double> shares(kSpecies);
  double total = 0.0;
  for (double& s : shares) {
    s = std::exp(1.5 * NormalDeviate(rng));
    total += s;
  }
  for (double& s : shares) s /= total;
  return shares;
}

double ExpectedRichness(const std::vector<double>& shares, double m) {
  double expected = 0.0;
  for (const double p : shares) expected += 1.0 - std::pow(1.0 - p, m);
  return expected;
}

// The share of surveys of n individuals whose interval at n/2 covers the truth.
double CoverageOfIntervals(const std::vector<double>& community, std::int64_t n,
                           RandomGenerator& surveys, RandomGenerator& bootstrap) {
  DiversityOptions options;
  options.orders = {0};
  options.sizes = {n / 2};
  const double truth = ExpectedRichness(community, static_cast<double>(n / 2));
  int covered = 0;
  for (int s = 0; s < kSurveys; ++s) {
    const std::vector<std::int64_t> counts = MultinomialDeviate(surveys, n, community);
    const DiversityResult r =
        AnalyseDiversity(MakeProfile(counts, DataKind::kAbundance), options, bootstrap);
    const Estimate& e = r.curves[0].points[0].estimate;
    if (e.lower <= truth && truth <= e.upper) ++covered;
  }
  return static_cast<double>(covered) / kSurveys;
}

TEST(IntervalCoverageTest, RarefiedRichnessIntervalsCoverTheTruth) {
  RandomGenerator surveys;
  surveys.SeedGenerator(2026);
  RandomGenerator bootstrap;
  bootstrap.SeedGenerator(1215);
  const std::vector<double> community = LognormalCommunity(surveys);
  for (const std::int64_t n : {200, 1000}) {
    const double coverage = CoverageOfIntervals(community, n, surveys, bootstrap);
    std::printf("n = %lld: %.1f %% of %d intervals cover the truth\n", static_cast<long long>(n),
                100.0 * coverage, kSurveys);
    EXPECT_GE(coverage, 0.85) << n;
    EXPECT_LE(coverage, 0.99) << n;
  }
}

}  // namespace
}  // namespace tavo
