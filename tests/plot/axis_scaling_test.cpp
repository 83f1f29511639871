/*
 * Pins the arithmetic behind plot axes: rounding a range outward to a tidy step, choosing the
 * decimals for its labels, listing the ticks and finding the extremes of the data. The cases
 * favour the edges of each rule, such as exact powers of ten, ranges near the smallest doubles,
 * and infinite or NaN input.
 */
#include "plot/axis_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tavo {
namespace {

struct NiceRangeCase {
  double lo, hi;
  double want_lo, want_hi, want_step;
};

class NiceRangeTest : public ::testing::TestWithParam<NiceRangeCase> {};

TEST_P(NiceRangeTest, RoundsOutwardToATidyStep) {
  const NiceRangeCase c = GetParam();
  double lo = c.lo, hi = c.hi, step = 0;
  // lo and hi are both input and output; step is output only.
  NiceRange(lo, hi, step);
  EXPECT_NEAR(lo, c.want_lo, 1e-12);
  EXPECT_NEAR(hi, c.want_hi, 1e-12);
  EXPECT_NEAR(step, c.want_step, 1e-12);
}

// The step depends on the range within its decade. 150 and 1.9 take 0.2 of the decade (20 and
// 0.2), 37 and 20 take half of it (5), and 9.99 a whole one (1). At exactly 10 the next decade
// begins, so the step is 2.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, NiceRangeTest,
    ::testing::Values(NiceRangeCase{0, 37, 0, 40, 5}, NiceRangeCase{0, 20, 0, 20, 5},
                      NiceRangeCase{0, 150, 0, 160, 20}, NiceRangeCase{0, 1.9, 0, 2, 0.2},
                      NiceRangeCase{-3, 7, -4, 8, 2}, NiceRangeCase{0, 0.35, 0, 0.35, 0.05},
                      NiceRangeCase{0, 10, 0, 10, 2}, NiceRangeCase{0, 9.99, 0, 10, 1},
                      NiceRangeCase{0, 0.999999, 0, 1.0, 0.1}));

TEST(NiceRange, TinyRangeGivesTinyStepAndLeavesBadRangesAlone) {
  double lo = 0, hi = 1e-307, step = 0;
  NiceRange(lo, hi, step);
  EXPECT_EQ(lo, 0.0);
  EXPECT_GT(hi, 0.0);
  EXPECT_GT(step, 0.0);
  EXPECT_LT(step, 1e-306);

  // Inverted or infinite ranges would loop forever; they are left as given.
  for (double bad_hi : {-5.0, double{INFINITY}, double{NAN}}) {
    double l = 0, h = bad_hi, s = 0;
    NiceRange(l, h, s);
    // The step becomes 1 although it came in as 0.
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(s, 1.0);
  }
}

TEST(AxisDecimals, FollowTheRangeDecade) {
  // From 10 up there are no decimals; below, the count is 1 - floor(log10(range)), so 0.35 gives 1
  // + 1 = 2. A range of 0 has no logarithm and gives 0.
  const struct {
    double range;
    int decimals;
  } cases[] = {{40, 0},   {10, 0},  {9.99, 1}, {2, 1},        {1, 1},
               {0.35, 2}, {0.1, 2}, {0.05, 3}, {1e-307, 308}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(AxisDecimals(c.range), c.decimals) << c.range;
}

TEST(TickValues, RepeatedAdditionUpToTheBound) {
  // Both ends are ticks: 0, 5, ... 40 makes nine.
  EXPECT_EQ(TickValues(0, 40, 5).size(), 9u);
  EXPECT_EQ(TickValues(-4, 8, 2).front(), -4.0);
  EXPECT_EQ(TickLabel(0.2, 1), "0.2");
  EXPECT_EQ(TickLabel(35, 0), "35");
  // A step that cannot move the value, or none at all, ends the ticks.
  EXPECT_LE(TickValues(1e20, 1e21, 1).size(), 1000u);
  EXPECT_TRUE(TickValues(0, 1, 0).empty());
}

TEST(ArrayMinMax, EmptyArraysGiveTheStartValues) {
  EXPECT_EQ(ArrayMin(nullptr, 0), 1.7e308);
  EXPECT_EQ(ArrayMax(nullptr, 0), -1.7e308);
  // A NaN compares false with everything, so it never replaces the extreme found so far.
  const double v[] = {3, -2, NAN, 7};
  EXPECT_EQ(ArrayMin(v, 4), -2.0);
  EXPECT_EQ(ArrayMax(v, 4), 7.0);
}

}  // namespace
}  // namespace tavo
