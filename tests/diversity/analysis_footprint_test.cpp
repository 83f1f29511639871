// The memory check of a diversity analysis: what a user would ask passes,
// what would end in a failed allocation is refused before anything is
// allocated, and knots past the endpoint cost nothing.

#include "diversity/analysis_footprint.h"

#include <gtest/gtest.h>

#include <limits>

#include "girdled.h"

namespace tavo {
namespace {

constexpr int kManyKnots = std::numeric_limits<int>::max();
constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max();

DiversityOptions With(int knots, std::optional<std::int64_t> endpoint, int replicates) {
  DiversityOptions o;
  o.knots = knots;
  o.endpoint = endpoint;
  o.replicates = replicates;
  return o;
}

TEST(AnalysisFootprintTest, RefusesOnlyWhatCannotFit) {
  const SurveyProfile p = GirdledProfile();
  const struct {
    const char* what;
    DiversityOptions options;
    bool fits;
  } cases[] = {
      {"the defaults", DiversityOptions{}, true},
      {"knots in the billions up to twice the sample", With(kManyKnots, std::nullopt, 200), true},
      {"a billion replicates", With(40, std::nullopt, 1000000000), false},
      {"knots in the billions up to a far endpoint", With(kManyKnots, kFar, 0), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fits, AnalysisFitsInMemory(p, c.options)) << c.what;
}

// Up to twice the 168 individuals there are 336 sizes at most, however many
// knots are asked for.
TEST(AnalysisFootprintTest, KnotsPastTheEndpointCostNothing) {
  const SurveyProfile p = GirdledProfile();
  EXPECT_EQ(AnalysisBytes(p, With(336, std::nullopt, 200)),
            AnalysisBytes(p, With(kManyKnots, std::nullopt, 200)));
  EXPECT_LT(AnalysisBytes(p, With(40, std::nullopt, 200)),
            AnalysisBytes(p, With(336, std::nullopt, 200)));
}

// The samples of a per-sample job share one copy of the log tables: a
// thousand samples of a million reads each fit where a thousand copies
// (40 GB) would not.
TEST(AnalysisFootprintTest, SamplesShareTheLogTables) {
  const std::vector<std::int64_t> reads{500000, 300000, 200000};
  const SampleAssemblage sample{0, "s", MakeProfile(reads, DataKind::kAbundance)};
  const std::vector<SampleAssemblage> samples(1000, sample);
  DiversityOptions o;
  o.threads = 2;
  const double one = AnalysisBytes(sample.profile, o);
  EXPECT_GT(one, 4e7);
  EXPECT_LT(PerSampleAnalysisBytes(samples, o, true), 1e8 + 2 * one);
  EXPECT_TRUE(PerSampleAnalysisFitsInMemory(samples, o, true));
}

}  // namespace
}  // namespace tavo
