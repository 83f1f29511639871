/*
 * Checks the species-abundance plot through the model it leaves behind, without comparing pixels.
 * Each test computes a distribution from relative abundances, passes it to ShowSAD with the
 * fixture's plot, kind and options, then reads series, titles and axes back. The second test draws
 * twice into one plot, so its result depends on the order of the calls.
 */
#include "plot/sad_display.h"

#include <gtest/gtest.h>

#include <cmath>

#include "estimators/sad_tables.h"
#include "gui_application.h"
#include "plot/plot_geometry.h"

namespace tavo {
namespace {

// Abundances 0, 1, 1, 3, 10 of 15 individuals.
const std::vector<double> kRel = {0, 1 / 15.0, 1 / 15.0, 3 / 15.0, 10 / 15.0};

struct SadDisplay : testing::GuiTest {
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const PlotSeries& s : plot.Model().series) names.push_back(s.name);
    return names;
  }

  GraphingOptions options;
  Plot plot{470, 535};
  // Starts as nothing, so finding kPlotSad afterwards proves that ShowSAD set it.
  PlotKind kind = kPlotNothing;
};

TEST_F(SadDisplay, DrawsBarsAndCurves) {
  ShowSAD(plot, kind, options, ComputeSad(kRel, 2, 15), false, "five.prn");
  EXPECT_EQ(kind, kPlotSad);
  const PlotModel& m = plot.Model();
  // Fixes the drawing order too, which the checks by series index below rely on.
  EXPECT_EQ(Names(), (std::vector<std::string>{"obs pdf", "obs cdf", "LN exp cdf", "LS exp cdf",
                                               "LN exp", "LS exp"}));
  EXPECT_EQ(m.series[0].x, (std::vector<double>{0, 0, 1, 2, 3, 4}));
  // The leading 1 counts the absent species; then come the log2 classes: 1 and 1 in the first, 3
  // in the second (log2 is 1.58), none in the third, 10 in the fourth (3.32).
  EXPECT_EQ(m.series[0].y, (std::vector<double>{1, 2, 1, 0, 1}));
  EXPECT_EQ(m.series[0].colour, (Colour{0, 0, 200}));
  EXPECT_EQ(m.series[2].style, 0x4800u);
  EXPECT_EQ(m.series[3].style, 0x5100u);
  // The cumulative staircase reaches just below the top of the frame.
  const int height = m.Geometry().PlotHeight();
  const double scale = (m.yMax / 4) * height / (height + 2.0);
  EXPECT_DOUBLE_EQ(m.series[1].y.back(), 4 * scale);
  EXPECT_DOUBLE_EQ(m.series[1].x[1], std::log10(3.0) / std::log10(2.0));
  // Per-class expectations sit over the middle of each bar.
  EXPECT_EQ(m.series[4].x, (std::vector<double>{0, 0.5, 1.5, 2.5, 3.5}));
  EXPECT_EQ(m.xAxisTitle, "Log(base 2.00) Abundance");
  EXPECT_EQ(m.yAxisTitle, "# Species");
  EXPECT_EQ(m.plotTitle, "Species-abundance distribution: five.prn");
  EXPECT_EQ(m.legendPosition, 0xB0);
}

TEST_F(SadDisplay, OverlayReplacesTheSixSeriesInPlace) {
  options.Overlay = true;
  ShowSAD(plot, kind, options, ComputeSad(kRel, 2, 15), false, "five.prn");
  ShowSAD(plot, kind, options, ComputeSad({0, 0, 2 / 15.0, 3 / 15.0, 10 / 15.0}, 2, 15), true,
          "five.prn");
  EXPECT_EQ(plot.Model().series.size(), 6u);
  // Two species are now absent, and 2 and 3 share the second class, leaving the first empty.
  EXPECT_EQ(plot.Model().series[0].y, (std::vector<double>{2, 0, 2, 0, 1}));
  EXPECT_EQ(plot.Model().plotTitle, "Species abundance distribution (last shuffle): five.prn");
}

}  // namespace
}  // namespace tavo
