// Properties of the bootstrap that hold for any draw: the assemblage's
// shares, reproducibility whatever the threads, no spread without variety,
// the truncations of the intervals, and the stability of the standard error
// from seed to seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "diversity/bootstrap_assemblage.h"
#include "diversity/diversity_analysis.h"
#include "diversity/diversity_report.h"
#include "girdled.h"
#include "random/normal_distribution.h"

namespace tavo {
namespace {

double Sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

TEST(BootstrapTest, SpiderAssemblageHasEighteenUndetectedSpecies) {
  const std::vector<double> shares = BootstrapShares(GirdledProfile());
  ASSERT_EQ(26u + 18u, shares.size());
  EXPECT_NEAR(1.0, Sum(shares), 1e-12);
  EXPECT_NEAR(0.00395248, shares.back(), 5e-9);
  // The singletons come first. a = (12/168)(2004/2012), b = sum over the 26
  // species of (X/168)(1 - X/168)^168, w = a/b = 2.145571; a singleton's
  // share 1/168 shrinks by 1 - w (167/168)^168: 0.00126811627585 (exact
  // rational arithmetic, rounded).
  EXPECT_NEAR(0.00126811627585, shares[0], 1e-14);
}

// Tiny assemblages worked by hand, in exact fractions.
// Abundance 2, 1, 1: n = 4, f1 = 2, f2 = 1, f0 = (3/4) 4/2 = 3/2,
// A = 6/8 = 3/4, a = (2/4)(3/4) = 3/8, b = (1/2)(1/2)^4 + 2 (1/4)(3/4)^4
// = 97/512, w = 192/97; the singletons' share (1/4)(1 - w (3/4)^4) =
// 145/1552, the doubleton's (1/2)(1 - w/16) = 85/194, and ceil(f0) = 2
// undetected species of a/2 = 3/16 each.
// Incidence 2, 1, 1 in T = 3 units: Q1 = 2, Q2 = 1, Q0 = (2/3) 4/2 = 4/3,
// A = 4/6 = 2/3, a = (2/3)(2/3) = 4/9, b = (2/3)(1/3)^3 + 2 (1/3)(2/3)^3
// = 2/9, w = 2; the uniques' (1/3)(1 - 2 (2/3)^3) = 11/81, the duplicate's
// (2/3)(1 - 2/27) = 50/81, and 2 undetected species of 2/9; they sum to
// U/T = 4/3.
TEST(BootstrapTest, SharesOfTinyAssemblagesWorkedByHand) {
  const struct {
    const char* name;
    DataKind kind;
    std::int64_t units;
    std::vector<double> shares;
  } cases[] = {
      {"abundance",
       DataKind::kAbundance,
       0,
       {145.0 / 1552, 145.0 / 1552, 85.0 / 194, 3.0 / 16, 3.0 / 16}},
      {"incidence", DataKind::kIncidence, 3, {11.0 / 81, 11.0 / 81, 50.0 / 81, 2.0 / 9, 2.0 / 9}},
  };
  for (const auto& c : cases) {
    const std::vector<double> shares =
        BootstrapShares(MakeProfile(std::vector<std::int64_t>{2, 1, 1}, c.kind, c.units));
    ASSERT_EQ(c.shares.size(), shares.size()) << c.name;
    for (std::size_t i = 0; i < shares.size(); ++i)
      EXPECT_NEAR(c.shares[i], shares[i], 1e-15) << c.name << " share " << i;
  }
}

TEST(BootstrapTest, IncidenceSharesSumToIncidencesPerUnit) {
  const std::vector<std::int64_t> counts{5, 4, 3, 1, 1, 1, 2, 2};
  const SurveyProfile p = MakeProfile(counts, DataKind::kIncidence, 10);
  EXPECT_NEAR(19.0 / 10.0, Sum(BootstrapShares(p)), 1e-12);
}

DiversityResult Analyse(const SurveyProfile& p, DiversityOptions options, std::uint32_t seed) {
  RandomGenerator rng;
  rng.SeedGenerator(seed);
  return AnalyseDiversity(p, options, rng);
}

std::string AllCsv(const DiversityResult& r) {
  return CurvesCsv(r) + AsymptoticCsv(r) + CoverageCsv(r);
}

TEST(BootstrapTest, SameSeedSameBytesWhateverTheThreads) {
  DiversityOptions options;
  options.coverageTargets = {0.8, 0.95};
  options.replicates = 60;
  const SurveyProfile abundance = GirdledProfile();
  const SurveyProfile incidence =
      MakeProfile(std::vector<std::int64_t>{5, 4, 3, 1, 1, 1, 2, 2, 9}, DataKind::kIncidence, 10);
  for (const SurveyProfile& p : {abundance, incidence}) {
    options.threads = 1;
    const std::string single = AllCsv(Analyse(p, options, 42));
    for (const unsigned threads : {2u, 3u, 5u}) {
      options.threads = threads;
      EXPECT_EQ(single, AllCsv(Analyse(p, options, 42))) << threads << " threads";
    }
    EXPECT_NE(single, AllCsv(Analyse(p, options, 43)));
  }
}

TEST(BootstrapTest, OneSpeciesHasNoSpread) {
  DiversityOptions options;
  options.replicates = 20;
  options.coverageTargets = {0.5};
  const DiversityResult r =
      Analyse(MakeProfile(std::vector<std::int64_t>{9}, DataKind::kAbundance), options, 1);
  for (const OrderCurve& curve : r.curves) {
    for (const CurvePoint& point : curve.points) EXPECT_EQ(0.0, point.estimate.se);
  }
  for (const AsymptoticRow& row : r.asymptotic) EXPECT_EQ(0.0, row.estimate.se);
}

// Every interval is estimate +- z SE with the lower end raised to its floor
// and, for coverage, the upper end cut at 1.
TEST(BootstrapTest, IntervalsRespectTheirBounds) {
  DiversityOptions options;
  options.replicates = 100;
  options.level = 0.99;
  options.coverageTargets = {0.3, 0.99};
  const DiversityResult r = Analyse(
      MakeProfile(std::vector<std::int64_t>{9, 1, 1, 1, 1, 2}, DataKind::kAbundance), options, 99);
  const double z = IntervalZ(0.99);
  const auto observed = static_cast<double>(r.profile.observed);
  auto check = [z](const Estimate& e, double floor, double ceiling) {
    ASSERT_TRUE(std::isfinite(e.se));
    EXPECT_DOUBLE_EQ(std::max(floor, e.value - z * e.se), e.lower);
    EXPECT_DOUBLE_EQ(std::min(ceiling, e.value + z * e.se), e.upper);
  };
  const double none = std::numeric_limits<double>::infinity();
  for (const OrderCurve& curve : r.curves) {
    for (const CurvePoint& point : curve.points) check(point.estimate, 0.0, none);
  }
  for (const CurvePoint& point : r.coverage) check(point.estimate, 0.0, 1.0);
  for (const AsymptoticRow& row : r.asymptotic)
    check(row.estimate, row.order == 0 ? observed : 0.0, none);
  for (const CoverageBasedRow& row : r.coverageBased) check(row.estimate, 0.0, none);
  // The cuts must actually have been needed somewhere for this test to bite.
  EXPECT_EQ(observed, r.asymptotic[0].estimate.lower);
}

// At 200 replicates the spider data's standard errors are stable from seed
// to seed (coefficient of variation over seeds under 10 %) and sit where the
// published method puts them: 0D at m = 84 about 1.5, C(n) about 0.016, the
// bootstrap Chao1 about 19-21. The bootstrap Chao1 is the exception to the
// 10 %: a replicate's f2 is a small count, so its spread has a heavy tail
// and the CV of its SE is about 10 % for any implementation (an
// independent simulation gives 9.7 % over 60 seeds); it gets 15 %.
TEST(BootstrapTest, SpiderStandardErrorsAreStableFromSeedToSeed) {
  DiversityOptions options;
  options.sizes = {84};  // sizes 84, 167, 168, 169
  const SurveyProfile p = GirdledProfile();
  struct Series {
    const char* name;
    double (*se)(const DiversityResult&);
    double low, high, maxVariation;
    std::vector<double> values;
  } series[] = {
      {"0D(84)",
       [](const DiversityResult& r) { return r.curves[0].points[0].estimate.se; },
       1.3,
       1.7,
       0.10,
       {}},
      {"2D(169)",
       [](const DiversityResult& r) { return r.curves[2].points[3].estimate.se; },
       0.0,
       100.0,
       0.10,
       {}},
      {"C(168)",
       [](const DiversityResult& r) { return r.coverage[2].estimate.se; },
       0.013,
       0.019,
       0.10,
       {}},
      {"Shannon asymptote",
       [](const DiversityResult& r) { return r.asymptotic[1].estimate.se; },
       0.0,
       100.0,
       0.10,
       {}},
      {"Chao1 bootstrap",
       [](const DiversityResult& r) { return r.asymptotic[0].estimate.se; },
       19.0,
       23.0,
       0.15,
       {}},
  };
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    const DiversityResult r = Analyse(p, options, seed * 7919);
    for (Series& s : series) s.values.push_back(s.se(r));
  }
  for (const Series& s : series) {
    const double mean = Sum(s.values) / static_cast<double>(s.values.size());
    double squares = 0.0;
    for (const double x : s.values) squares += (x - mean) * (x - mean);
    const double sd = std::sqrt(squares / static_cast<double>(s.values.size() - 1));
    EXPECT_LT(sd / mean, s.maxVariation) << s.name;
    EXPECT_GT(mean, s.low) << s.name;
    EXPECT_LT(mean, s.high) << s.name;
  }
}

TEST(BootstrapTest, IncidenceReplicatesWithoutSpeciesAreDropped) {
  DiversityOptions options;
  options.replicates = 200;
  const SurveyProfile p = MakeProfile(std::vector<std::int64_t>{1}, DataKind::kIncidence, 40);
  const DiversityResult r = Analyse(p, options, 5);
  EXPECT_LT(r.replicatesUsed, 200);
  EXPECT_GT(r.replicatesUsed, 100);
}

}  // namespace
}  // namespace tavo
