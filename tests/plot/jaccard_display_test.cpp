/*
 * Checks the plot that ShowJaccard makes from the class counts of a small sample-by-species table.
 * Counts turns the table into pair indices and then into class counts, and Show hands these to
 * ShowJaccard with the fixture's plot, kind and options. Those three carry over from one Show to
 * the next within a test, which the overlay checks rely on.
 */
#include "plot/jaccard_display.h"

#include <gtest/gtest.h>

#include "estimators/jaccard.h"
#include "gui_application.h"
#include "image_probe.h"
#include "plot/axis_scaling.h"
#include "tests/support/data_and_settings.h"

namespace tavo {
namespace {

// Species 0 and 1 share samples 0-2; species 2 lives alone in sample 3;
// species 3 occurs nowhere.
const Table kTable = {{1, 1, 0, 0}, {2, 4, 0, 0}, {5, 5, 0, 0}, {0, 0, 7, 0}};

struct JaccardDisplay : testing::GuiTest {
  // The class counts of the table's pairs.
  static std::vector<double> Counts(bool incidence) {
    JaccardMatrices jm;
    AllocateJaccard(jm, 4, 4);
    // The matrices must be sized for the 4 samples and 4 species before they are filled.
    ComputeJaccard(jm, kTable);
    return JaccardClassCounts(jm, incidence);
  }
  void Show(bool incidence) {
    ShowJaccard(plot, kind, options, Counts(incidence), incidence, "pairs.prn");
  }

  GraphingOptions options;
  Plot plot{470, 535};
  // Show updates it, and an overlay keeps the earlier histogram only while this says kPlotJaccard.
  PlotKind kind = kPlotNothing;
};

TEST_F(JaccardDisplay, XAxisRunsZeroToOneInTenthsAndTheHistogramSurvivesRedraws) {
  plot.AddCurve({1, 2}, {1, 2}, "older", 0, Colour{255, 0, 0}, true);
  Show(true);
  const PlotModel& m = plot.Model();
  EXPECT_EQ(kind, kPlotJaccard);
  EXPECT_EQ(m.xMin, 0);
  EXPECT_NEAR(m.xMax, 1.0, 1e-12);
  EXPECT_EQ(m.xDecimals, 1);
  EXPECT_EQ(TickValues(m.xMin, m.xMax, m.xStep).size(), 11u);
  EXPECT_EQ(m.yMin, 0);
  EXPECT_EQ(m.plotTitle, "Pairwise incidence-based Jaccard indices: pairs.prn");
  EXPECT_EQ(m.xAxisTitle, "Incidence-based Jaccard Association Index");
  EXPECT_EQ(m.yAxisTitle, "# Pairwise Associations");
  ASSERT_EQ(m.series.size(), 1u);  // the older series is gone

  // The counts given to ShowJaccard were a temporary, so the bars found after the resize come from
  // what the plot itself keeps.
  plot.Resize(400, 300);
  EXPECT_GT(testing::CountColour(plot.Image(), {0, 0, 120}), 0);  // bar fill
  EXPECT_GT(testing::CountColour(plot.Image(), {0, 0, 255}), 0);  // bar outline
  EXPECT_EQ(testing::CountColour(plot.Image(), {255, 0, 0}), 0);
}

TEST_F(JaccardDisplay, OverlayOntoAJaccardPlotKeepsTheFirstHistogram) {
  Show(true);
  options.Overlay = true;
  Show(false);
  ASSERT_EQ(plot.Model().series.size(), 2u);
  EXPECT_EQ(plot.Model().xAxisTitle, "Abundance-based Jaccard Association Index");
  EXPECT_EQ(plot.Model().plotTitle, "Pairwise abundance-based Jaccard indices: pairs.prn");

  kind = kPlotResults;  // overlay onto another kind of plot starts afresh
  Show(false);
  EXPECT_EQ(plot.Model().series.size(), 1u);
}

}  // namespace
}  // namespace tavo
