// Every sample its own assemblage: labels and skipped samples, the common
// coverage of a hand-made table, and results that depend on the seed and
// the sample only, not on the other samples or the threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/csv_number.h"
#include "diversity/diversity_report.h"
#include "diversity/per_sample_analysis.h"
#include "diversity/per_sample_report.h"

namespace tavo {
namespace {

DataSet Survey(const Table& rows, std::vector<std::string> names = {}) {
  DataSet data;
  data.QdMax = static_cast<std::int32_t>(rows.size());
  data.SpMax = static_cast<std::int32_t>(rows.front().size());
  data.Matrix = rows;
  data.SampleNames = std::move(names);
  return data;
}

// Rows of the note's small cases, a sample of one individual and an empty one.
const Table kRows = {{5, 3, 1, 1, 1}, {0, 1, 0, 0, 0}, {5, 3, 2, 2, 0},
                     {5, 0, 1, 0, 0}, {5, 2, 1, 0, 0}, {0, 0, 0, 0, 0}};

TEST(PerSampleTest, SamplesBelowTwoIndividualsAreSetAside) {
  const SampleAssemblages numbered = SplitIntoAssemblages(Survey(kRows));
  ASSERT_EQ(4u, numbered.usable.size());
  EXPECT_EQ("1", numbered.usable[0].label);
  EXPECT_EQ("5", numbered.usable[3].label);
  EXPECT_EQ(4, numbered.usable[3].sample);
  EXPECT_EQ(8, numbered.usable[3].profile.size);
  ASSERT_EQ(2u, numbered.tooSmall.size());
  EXPECT_EQ("2", numbered.tooSmall[0].label);
  EXPECT_EQ("6", numbered.tooSmall[1].label);

  const SampleAssemblages named =
      SplitIntoAssemblages(Survey(kRows, {"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ("c", named.usable[1].label);
  EXPECT_EQ("f", named.tooSmall[1].label);
}

// C(2n) = 1 - (f1/n) A^(n+1): 5,3,1,1,1 (n = 11, f2 = 0, A = 10/11) is the
// least complete at twice its size; 5,3,2,2 (no singletons) and 5,0,1
// (f1 = 1, f2 = 0, so A = 0) are complete already, 5,2,1 has A = 7/9.
TEST(PerSampleTest, CommonCoverageIsTheLeastCoverageAtTwiceTheSize) {
  const double common = 1.0 - 3.0 / 11.0 * std::pow(10.0 / 11.0, 12.0);
  const SampleAssemblages split = SplitIntoAssemblages(Survey(kRows));
  EXPECT_NEAR(common, CoverageAtDoubleSize(split.usable[0].profile), 1e-15);
  EXPECT_EQ(1.0, CoverageAtDoubleSize(split.usable[1].profile));
  EXPECT_EQ(1.0, CoverageAtDoubleSize(split.usable[2].profile));
  EXPECT_NEAR(1.0 - std::pow(7.0 / 9.0, 9.0) / 8.0, CoverageAtDoubleSize(split.usable[3].profile),
              1e-15);

  DiversityOptions options;
  options.orders = {0};
  options.coverageTargets = {0.5};
  options.replicates = 20;
  const PerSampleDiversity r = AnalysePerSample(split.usable, options, true, 7);
  ASSERT_TRUE(r.commonCoverage);
  EXPECT_NEAR(common, *r.commonCoverage, 1e-15);
  EXPECT_EQ(0u, r.commonCoverageSample);
  for (const SampleDiversity& s : r.samples) {
    ASSERT_EQ(2u, s.result.coverageBased.size()) << s.label;
    const CoverageBasedRow& row = s.result.coverageBased[1];
    EXPECT_EQ(*r.commonCoverage, row.target);
    ASSERT_TRUE(row.reachable) << s.label;
    EXPECT_NEAR(row.target, row.coverage, 1e-12) << s.label;
    EXPECT_LE(row.size, 2.0 * static_cast<double>(s.result.profile.size) + 1e-9) << s.label;
  }
  // The sample that sets the level reaches it at twice its size.
  EXPECT_NEAR(22.0, r.samples[0].result.coverageBased[1].size, 1e-9);
  EXPECT_NE(std::string::npos,
            PerSampleSummary(r).find("Common coverage: 0.913101, that of sample 1 at twice "
                                     "its size; every sample is evaluated at it"))
      << PerSampleSummary(r);
}

// A sample's numbers come from its own seed: the same as analysing it alone
// with that seed, whatever the other samples and the number of threads.
TEST(PerSampleTest, EachSampleEqualsItsAnalysisAloneWhateverTheThreads) {
  const SampleAssemblages split =
      SplitIntoAssemblages(Survey(kRows, {"a", "b", "c", "d", "e", "f"}));
  DiversityOptions options;
  options.coverageTargets = {0.8};
  options.replicates = 30;
  options.threads = 1;
  const PerSampleDiversity one = AnalysePerSample(split.usable, options, false, 11);
  // More threads than samples: one sample at a time, its replicates shared
  // out; otherwise the threads take whole samples.
  for (const unsigned threads : {2u, 8u}) {
    options.threads = threads;
    const PerSampleDiversity several = AnalysePerSample(split.usable, options, false, 11);
    EXPECT_EQ(PerSampleCurvesCsv(one), PerSampleCurvesCsv(several)) << threads << " threads";
    EXPECT_EQ(PerSampleCoverageCsv(one), PerSampleCoverageCsv(several)) << threads << " threads";
  }
  options.threads = 3;
  const PerSampleDiversity three = AnalysePerSample(split.usable, options, false, 11);
  EXPECT_EQ(PerSampleCurvesCsv(one), PerSampleCurvesCsv(three));
  EXPECT_EQ(PerSampleCoverageCsv(one), PerSampleCoverageCsv(three));
  for (const SampleDiversity& s : three.samples) {
    EXPECT_EQ(SampleSeed(11, s.sample), s.seed);
    RandomGenerator rng;
    rng.SeedGenerator(s.seed);
    const DiversityResult alone = AnalyseDiversity(s.result.profile, options, rng);
    EXPECT_EQ(AsymptoticCsv(alone), AsymptoticCsv(s.result)) << s.label;
    EXPECT_EQ(CurvesCsv(alone), CurvesCsv(s.result)) << s.label;
  }
}

// A watcher sees every sample finish once; a stop between samples ends the
// analysis with the rest unreached, on one thread or several.
TEST(PerSampleTest, WatcherCountsTheSamplesAndCanStopBetweenThem) {
  const SampleAssemblages split = SplitIntoAssemblages(Survey(kRows));
  DiversityOptions options;
  options.orders = {0};
  options.replicates = 5;
  for (const unsigned threads : {1u, 2u}) {
    options.threads = threads;
    std::atomic<std::size_t> calls{0}, last{0};
    PerSampleWatch watch;
    watch.sampleDone = [&](std::size_t done, std::size_t total) {
      ++calls;
      EXPECT_EQ(split.usable.size(), total);
      last = std::max(last.load(), done);
    };
    const PerSampleDiversity all = AnalysePerSample(split.usable, options, false, 3, watch);
    EXPECT_FALSE(all.stopped);
    EXPECT_EQ(split.usable.size(), calls.load());
    EXPECT_EQ(split.usable.size(), last.load());

    watch.stopRequested = [&] { return calls >= 1; };
    calls = 0;
    const PerSampleDiversity stopped = AnalysePerSample(split.usable, options, false, 3, watch);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_LT(calls.load(), split.usable.size()) << threads << " threads";
  }
}

// The seeds are part of what a user reproduces a sample with; neighbouring
// rows and seeds must not share them.
TEST(PerSampleTest, SampleSeedsAreFixedAndDistinct) {
  EXPECT_EQ(1153006312u, SampleSeed(33, 0));
  EXPECT_NE(SampleSeed(33, 0), SampleSeed(33, 1));
  EXPECT_NE(SampleSeed(33, 1), SampleSeed(34, 0));
  EXPECT_NE(SampleSeed(0, 0), SampleSeed(0, 1));
}

TEST(PerSampleTest, TablesLeadEveryRowWithTheLabelQuotedWhenNeeded) {
  const SampleAssemblages split =
      SplitIntoAssemblages(Survey({{3, 1, 1}, {2, 2, 0}}, {"plot 1", "wet, north"}));
  DiversityOptions options;
  options.orders = {0};
  options.sizes = {2};
  options.replicates = 0;
  const PerSampleDiversity r = AnalysePerSample(split.usable, options, false, 1);
  EXPECT_EQ(
      "assemblage,order,observed,estimate,se,lower,upper\n"
      "plot 1,0,3,3.8,,,\n"
      "plot 1,chao,3,3.8," +
          CsvNumber(r.samples[0].result.chao.se) + "," + CsvNumber(r.samples[0].result.chao.lower) +
          "," + CsvNumber(r.samples[0].result.chao.upper) +
          "\n"
          "\"wet, north\",0,2,2,,,\n"
          "\"wet, north\",chao,2,2," +
          CsvNumber(r.samples[1].result.chao.se) + "," + CsvNumber(r.samples[1].result.chao.lower) +
          "," + CsvNumber(r.samples[1].result.chao.upper) + "\n",
      PerSampleAsymptoticCsv(r));
  EXPECT_EQ(0u, PerSampleCurvesCsv(r).find("assemblage,order,m,method,"));
}

}  // namespace
}  // namespace tavo
