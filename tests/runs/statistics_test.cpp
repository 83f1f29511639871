/*
 * Tests the closeness check on its own, then the statistics made from estimates put in by hand. A
 * fixture test sets G.SobsTotal, the zeta that estimates are judged against, allocates for R runs
 * and Q sample counts, fills in the estimates and calls Finalize before it reads stats. The loops
 * go through tables of member pointers, so one expectation covers each estimator listed there.
 */
#include "runs/statistics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runs/accuracy_slots.h"
#include "runs/result_tables.h"
#include "tests/support/data_and_settings.h"

namespace tavo {
namespace {

struct WithinCase {
  double ref, value;
  bool within;
};

TEST(IsWithinFraction, BothBoundsAreInclusive) {
  // A fraction of 0.05 around 100 admits 95 to 105. The band follows the size of ref, so -100
  // admits -95; around 0 it shrinks to 0 itself and leaves out even 1e-300.
  const WithinCase cases[] = {
      {100, 95, true},   {100, 105, true},    {100, 94.99, false}, {100, 105.01, false},
      {-100, -95, true}, {-100, -106, false}, {0, 0, true},        {0, 1e-300, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsWithinFraction(c.ref, c.value, 0.05), c.within) << c.ref << " " << c.value;
}

class FinalizeStatisticsTest : public ::testing::Test {
 protected:
  void Allocate(std::int32_t R, std::int32_t Q) {
    ASSERT_TRUE(AllocateResults(results, stats, R, Q, 2, 2, log));
  }
  // Gives every estimator slot of run r at sample count q the same value.
  void SetRun(std::int32_t r, std::int32_t q, double value) {
    for (const auto& slot : kEstimateSlots) results.Estimates[r][q].*slot.member = value;
  }
  // G is passed twice because it is both the data set and the settings.
  void Finalize() {
    FinalizeCounts(results, stats);
    FinalizeStatistics(results, stats, G, G, debug);
  }

  DataAndSettings G;
  DebugFile debug;
  MessageLog log;
  RunResults results;
  RunStatistics stats;
};

TEST_F(FinalizeStatisticsTest, OneRunHasNoVarianceAndOverIsAllOrNothing) {
  G.SobsTotal = 10;
  Allocate(1, 2);
  SetRun(0, 0, 8);
  SetRun(0, 1, 12);
  Finalize();
  for (const auto& slot : kAccuracySlots) {
    EXPECT_EQ(stats.Var[1].*slot.member, 0.0) << slot.name;
    EXPECT_EQ(stats.Dev[0].*slot.member, -2.0) << slot.name;
    EXPECT_EQ(stats.Dev[1].*slot.member, 2.0) << slot.name;
    EXPECT_EQ(stats.PDev[1].*slot.member, 20.0) << slot.name;
    EXPECT_EQ(stats.POver[0].*slot.member, 0.0) << slot.name;
    EXPECT_EQ(stats.POver[1].*slot.member, 100.0) << slot.name;
  }
}

// The mean is 40 / 4 = 10 and the squared deviations are 0, 1, 9 and 16, so the variance is 26 /
// 3: the divisor is the number of runs less one. Only 11 and 13 lie over zeta, 2 runs of 4.
TEST_F(FinalizeStatisticsTest, MeanVarianceAndShareOfRunsStrictlyOverZeta) {
  G.SobsTotal = 10;
  Allocate(4, 1);
  const double values[] = {10, 11, 13, 6};  // 10 equals zeta: not over
  for (int r = 0; r < 4; ++r) SetRun(r, 0, values[r]);
  Finalize();
  for (const auto& slot : kEstimateSlots) {
    EXPECT_DOUBLE_EQ(stats.Mean[0].*slot.member, 10.0) << slot.name;
    EXPECT_DOUBLE_EQ(stats.Var[0].*slot.member, 26.0 / 3.0) << slot.name;
  }
  for (const auto& slot : kAccuracySlots)
    EXPECT_DOUBLE_EQ(stats.POver[0].*slot.member, 50.0) << slot.name;
  // Slots outside the twelve judged against zeta keep their zeros.
  EXPECT_EQ(stats.Dev[0].FAlpha, 0.0);
  EXPECT_EQ(stats.POver[0].Order, 0.0);
  EXPECT_EQ(stats.QPClose.LN_log2sd, 0.0);
}

// A deviation of 2 over a zeta of 0 is infinite, and 0 over 0 is not a number; isfinite is false
// for both.
TEST_F(FinalizeStatisticsTest, ZetaZeroGivesNonFinitePercentages) {
  G.SobsTotal = 0;
  Allocate(1, 2);
  SetRun(0, 0, 1);
  SetRun(0, 1, 2);
  Finalize();
  EXPECT_FALSE(std::isfinite(stats.PDev[1].Chao1));
  EXPECT_FALSE(std::isfinite(stats.FitPDev[0].MMm));
  EXPECT_EQ(stats.Dev[1].Chao1, 2.0);
}

// No run is filled in here. A fit of 0 against a zeta of 7 deviates by -7, which is -100 percent.
TEST_F(FinalizeStatisticsTest, FitsAtTheFirstSampleCountStayZero) {
  G.SobsTotal = 7;
  Allocate(1, 3);
  Finalize();
  for (const auto& slot : kFitAccuracySlots) {
    EXPECT_EQ(stats.Fit[0].*slot.member, 0.0) << slot.name;
    EXPECT_EQ(stats.FitDev[0].*slot.member, -7.0) << slot.name;
    EXPECT_EQ(stats.FitPDev[0].*slot.member, -100.0) << slot.name;
  }
}

struct ClosenessCase {
  const char* name;
  std::vector<double> curve;
  double qpclose;
};

TEST_F(FinalizeStatisticsTest, ClosenessCountsSampleCountsWithinFivePercentOfTheEnd) {
  // The band lies around the last value of the curve, not around zeta. An end of 50 admits 47.5 to
  // 52.5, so only the end itself counts, 1 of 4; in {10, 95, 105, 100} both bounds count, giving 3
  // of 4.
  const ClosenessCase cases[] = {
      {"end point always counts", {1, 2, 3, 50}, 25.0},
      {"flat within 5 percent", {96, 104, 100, 100}, 100.0},
      {"half of the curve", {10, 95, 105, 100}, 75.0},
      {"end value 0 counts exact zeros only", {0, 0.001, 0, 0}, 75.0},
  };
  for (const auto& c : cases) {
    Allocate(1, static_cast<std::int32_t>(c.curve.size()));
    for (std::size_t q = 0; q < c.curve.size(); ++q) SetRun(0, q, c.curve[q]);
    Finalize();
    for (const auto& slot : kAccuracySlots)
      EXPECT_DOUBLE_EQ(stats.QPClose.*slot.member, c.qpclose) << c.name << " " << slot.name;
  }
}

}  // namespace
}  // namespace tavo
