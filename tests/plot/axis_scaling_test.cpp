#include "plot/axis_scaling.h"

#include <gtest/gtest.h>

#include <cmath>

#include "plot/histogram_bins.h"
#include "plot/plot_model.h"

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
  NiceRange(lo, hi, step);
  EXPECT_NEAR(lo, c.want_lo, 1e-12);
  EXPECT_NEAR(hi, c.want_hi, 1e-12);
  EXPECT_NEAR(step, c.want_step, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    DescribedExamples, NiceRangeTest,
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
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(s, 1.0);
  }
}

TEST(AxisDecimals, FollowTheRangeDecade) {
  const struct {
    double range;
    int decimals;
  } cases[] = {{40, 0},   {10, 0},  {9.99, 1}, {2, 1},        {1, 1},
               {0.35, 2}, {0.1, 2}, {0.05, 3}, {1e-307, 308}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(AxisDecimals(c.range), c.decimals) << c.range;
}

TEST(TickValues, RepeatedAdditionUpToTheBound) {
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
  const double v[] = {3, -2, NAN, 7};
  EXPECT_EQ(ArrayMin(v, 4), -2.0);
  EXPECT_EQ(ArrayMax(v, 4), 7.0);
}

TEST(FitRangesToData, ZeroModeNineteenIncludesZeroOnBothAxes) {
  PlotModel m;
  m.Resize(400, 300);
  std::vector<double> x, y;
  for (int i = 1; i <= 20; ++i) {
    x.push_back(i);
    y.push_back(3 + (37.0 - 3) * (i - 1) / 19);
  }
  m.FitRangesToData(x.data(), x.size(), y.data(), y.size(), kZeroBoth);
  EXPECT_EQ(m.xMin, 0);
  EXPECT_EQ(m.xMax, 20);
  EXPECT_EQ(m.xStep, 5);
  EXPECT_EQ(m.xDecimals, 0);
  EXPECT_EQ(m.yMin, 0);
  EXPECT_EQ(m.yMax, 40);
  EXPECT_EQ(m.yStep, 5);
  EXPECT_EQ(m.yDecimals, 0);
}

TEST(FitRangesToData, ZeroModesForceOnlyTheirAxis) {
  const double x[] = {2, 9}, y[] = {3, 8};
  const struct {
    std::int32_t mode;
    double x_min, y_min;
  } cases[] = {{kZeroY, 2, 0}, {kZeroX, 0, 3}, {kZeroBoth, 0, 0}, {0, 2, 3}};
  for (const auto& c : cases) {
    PlotModel m;
    m.FitRangesToData(x, 2, y, 2, c.mode);
    EXPECT_EQ(m.xMin, c.x_min) << c.mode;
    EXPECT_EQ(m.yMin, c.y_min) << c.mode;
  }
}

TEST(FitRangesToData, EmptyArraysWithZeroForcedGiveTheTinyRange) {
  PlotModel m;
  m.SetRanges(0, 1e-307, 0, 1e-307);  // what the fit stores before rounding
  EXPECT_EQ(m.xRange, 1e-307);
  PlotModel fitted;
  fitted.FitRangesToData(nullptr, 0, nullptr, 0, kZeroBoth);
  EXPECT_EQ(fitted.xMin, 0.0);
  EXPECT_GT(fitted.xMax, 0.0);
  EXPECT_LT(fitted.xMax, 1e-306);
  EXPECT_EQ(fitted.xDecimals, AxisDecimals(fitted.xRange));
}

TEST(ExtendRangesToData, OnlyWidens) {
  PlotModel m;
  m.SetRanges(0, 20, 0, 40);
  const double x[] = {5, 25}, y[] = {10, 20};
  m.ExtendRangesToData(x, 2, y, 2);
  EXPECT_EQ(m.xMin, 0);
  EXPECT_EQ(m.xMax, 25);
  EXPECT_EQ(m.yMax, 40);
  m.ExtendRangesToData(nullptr, 0, nullptr, 0);  // empty data changes nothing
  EXPECT_EQ(m.xMax, 25);
}

TEST(PlotMargins, LeftMarginFollowsTheYLabels) {
  const struct {
    double y_min, y_max;
    int decimals;
    int left;
  } cases[] = {
      {0, 2, 1, 42},      // 7 x (1 + 1 + 4)
      {0, 40, 0, 35},     // 7 x (1 + 0 + 4)
      {0, 2000, 0, 49},   // three integer digits beyond the first
      {-200, 10, 0, 42},  // the lower bound's digits count too
      {-10, 10, 4, 63},   // the initial axes
  };
  for (const auto& c : cases) {
    PlotModel m;
    m.Resize(400, 300);
    m.SetRanges(0, 10, c.y_min, c.y_max);
    m.yDecimals = c.decimals;
    m.UpdateMargins();
    EXPECT_EQ(m.plotRect, (PixelRect{c.left, 21, 380, 268})) << c.y_max;
    EXPECT_EQ(m.plotWidth, 380 - c.left);
    EXPECT_EQ(m.plotHeight, 247);
  }
}

TEST(ToPixel, TransformsAndClampsFarLeftAndAbove) {
  PlotModel m;
  m.Resize(400, 300);
  m.SetRanges(0, 10, 0, 10);
  m.UpdateMargins();
  EXPECT_EQ(m.ToPixelX(0), m.plotRect.left);
  EXPECT_EQ(m.ToPixelX(10), m.plotRect.right);
  EXPECT_EQ(m.ToPixelY(0), m.plotRect.bottom);
  EXPECT_EQ(m.ToPixelY(10), m.plotRect.top);
  EXPECT_EQ(m.ToPixelX(-1e6), -1000);
  EXPECT_EQ(m.ToPixelY(1e6), -1000);
  EXPECT_EQ(m.ToPixelX(NAN), -1000);
  EXPECT_GT(m.ToPixelX(1e300), 10000);  // no wrap-around far right
  // Truncation toward zero: 2.5 units at 31.7 pixels per unit.
  EXPECT_EQ(m.ToPixelX(2.5), static_cast<int>(m.plotRect.left + 2.5 * m.xScale));
}

TEST(LegendBox, WidthFromTheLongestNameHeightFromTheCount) {
  PlotModel m;
  m.Resize(400, 300);
  m.SetRanges(0, 10, 0, 10);
  m.UpdateMargins();
  for (const char* name : {"ab", "abcdef", "c"}) {
    PlotSeries s;
    s.name = name;
    m.series.push_back(s);
  }
  const struct {
    LegendPosition position;
    int left, top;
  } cases[] = {
      {0x30 | 0x40, m.ToPixelX(10) - 3 - 62, m.ToPixelY(10) + 3},
      {0x10 | 0xC0, m.ToPixelX(0) + 3, m.ToPixelY(0) - 3 - 45},
      {0x20 | 0x80, m.ToPixelX(5) - 31 + 3, m.ToPixelY(5) - 22 + 3},
  };
  for (const auto& c : cases) {
    m.legendPosition = c.position;
    const auto box = m.LegendBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(*box, (PixelRect{c.left, c.top, c.left + 62, c.top + 45})) << c.position;
  }
  m.legendPosition = 0x70 & 0x0F;  // no horizontal code
  EXPECT_FALSE(m.LegendBox().has_value());
}

TEST(HistogramBins, EdgesAndOpenEndedCounts) {
  const std::vector<double> edges = MakeBinEdges(30, 0.0, 1.0);
  ASSERT_EQ(edges.size(), 31u);
  EXPECT_DOUBLE_EQ(edges[3], 0.1);
  EXPECT_EQ(edges[30], 1.0);

  const std::vector<double> values = {0.0, -0.5, 1.0, 1.5, 16.0 / 18.0, 0.5, NAN};
  const std::vector<double> open = CountInBins(edges, values, true);
  EXPECT_EQ(open[0], 2);   // 0 and below
  EXPECT_EQ(open[29], 2);  // 1.0 and above
  EXPECT_EQ(open[26], 1);  // 26/30 < 0.889 <= 27/30
  EXPECT_EQ(open[14], 1);  // 0.5 on the upper edge of class 14
  const std::vector<double> closed = CountInBins(edges, values, false);
  EXPECT_EQ(closed[0], 0);  // 0 equals edges[0]: no class
  EXPECT_EQ(closed[29], 1);
  EXPECT_EQ(edges[0], 0.0);  // restored
}

}  // namespace
}  // namespace tavo
