#include "plot/plot_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gui_application.h"
#include "plot/axis_scaling.h"
#include "plot/plot_geometry.h"

namespace tavo {
namespace {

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

// An axis of counts ticks on whole numbers only, whatever its range; a
// range of many counts keeps its tidy step.
TEST(AutoScale, WholeNumberAxisTicksOnWholeNumbersWithoutDecimals) {
  const struct {
    double lo, hi;
    double min, max, step;
  } cases[] = {{1, 8, 1, 8, 1}, {0, 1.9, 0, 2, 1}, {0, 3, 0, 3, 1}, {0, 225, 0, 250, 50}};
  for (const auto& c : cases) {
    PlotModel m;
    m.xWholeNumbers = true;
    m.SetRanges(c.lo, c.hi, 0, 1);
    m.AutoScale();
    EXPECT_EQ(m.xMin, c.min) << c.hi;
    EXPECT_EQ(m.xMax, c.max) << c.hi;
    EXPECT_EQ(m.xStep, c.step) << c.hi;
    EXPECT_EQ(m.xDecimals, 0) << c.hi;
  }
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
  testing::EnsureGuiApplication();  // the legend is measured in the plot font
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
    const PlotGeometry g = m.Geometry();
    EXPECT_EQ(g.plotRect, (PixelRect{c.left, 21, 380, 268})) << c.y_max;
    EXPECT_EQ(g.PlotWidth(), 380 - c.left);
    EXPECT_EQ(g.PlotHeight(), 247);
  }
}

TEST(ToPixel, TransformsAndClampsFarLeftAndAbove) {
  testing::EnsureGuiApplication();  // the legend is measured in the plot font
  PlotModel m;
  m.Resize(400, 300);
  m.SetRanges(0, 10, 0, 10);
  const PlotGeometry g = m.Geometry();
  EXPECT_EQ(m.ToPixelX(0), g.plotRect.left);
  EXPECT_EQ(m.ToPixelX(10), g.plotRect.right);
  EXPECT_EQ(m.ToPixelY(0), g.plotRect.bottom);
  EXPECT_EQ(m.ToPixelY(10), g.plotRect.top);
  EXPECT_EQ(m.ToPixelX(-1e6), -1000);
  EXPECT_EQ(m.ToPixelY(1e6), -1000);
  EXPECT_EQ(m.ToPixelX(NAN), -1000);
  EXPECT_GT(m.ToPixelX(1e300), 10000);  // no wrap-around far right
  // Truncation toward zero: 2.5 units at 31.7 pixels per unit.
  EXPECT_EQ(m.ToPixelX(2.5), static_cast<int>(g.plotRect.left + 2.5 * g.xScale));
}

TEST(LegendBox, WidthFromTheLongestNameHeightFromTheCount) {
  testing::EnsureGuiApplication();  // the legend is measured in the plot font
  PlotModel m;
  m.Resize(400, 300);
  m.SetRanges(0, 10, 0, 10);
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

}  // namespace
}  // namespace tavo
