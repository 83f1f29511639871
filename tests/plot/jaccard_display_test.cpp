#include "plot/jaccard_display.h"

#include <gtest/gtest.h>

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
  JaccardDisplay() {
    g.SpMax = 4;
    g.QdMax = 4;
    g.Matrix = kTable;
    g.InputPath = "pairs.prn";
  }
  DataAndSettings g;
  GraphingOptions options;
  Plot plot{470, 535};
  PlotKind kind = kPlotNothing;
  MessageLog log;
};

TEST_F(JaccardDisplay, XAxisRunsZeroToOneInTenthsAndTheHistogramSurvivesRedraws) {
  plot.AddCurve({1, 2}, {1, 2}, "older", 0, Colour{255, 0, 0}, true);
  OnJaccard(true, LoadState::kLoaded, plot, kind, options, g, log);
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
  EXPECT_EQ(log.Text(), "");

  plot.Resize(400, 300);
  EXPECT_GT(testing::CountColour(plot.Image(), {0, 0, 120}), 0);  // bar fill
  EXPECT_GT(testing::CountColour(plot.Image(), {0, 0, 255}), 0);  // bar outline
  EXPECT_EQ(testing::CountColour(plot.Image(), {255, 0, 0}), 0);
}

TEST_F(JaccardDisplay, OverlayOntoAJaccardPlotKeepsTheFirstHistogram) {
  OnJaccard(true, LoadState::kLoaded, plot, kind, options, g, log);
  options.Overlay = true;
  OnJaccard(false, LoadState::kLoaded, plot, kind, options, g, log);
  ASSERT_EQ(plot.Model().series.size(), 2u);
  EXPECT_EQ(plot.Model().xAxisTitle, "Abundance-based Jaccard Association Index");
  EXPECT_EQ(plot.Model().plotTitle, "Pairwise abundance-based Jaccard indices: pairs.prn");

  kind = kPlotResults;  // overlay onto another kind of plot starts afresh
  OnJaccard(false, LoadState::kLoaded, plot, kind, options, g, log);
  EXPECT_EQ(plot.Model().series.size(), 1u);
}

TEST_F(JaccardDisplay, RefusesWithoutDataOrWithoutATable) {
  OnJaccard(true, LoadState::kNotLoaded, plot, kind, options, g, log);
  OnJaccard(false, LoadState::kNotLoaded, plot, kind, options, g, log);
  g.IsVectorInput = 1;
  g.Matrix.clear();
  OnJaccard(false, LoadState::kLoaded, plot, kind, options, g, log);
  EXPECT_EQ(log.Text(),
            "Can't plot Incidence-based Jaccard Distribution.\r\n"
            "Can't plot Abundance-based Jaccard Distribution.\r\n"
            "Can't plot Abundance-based Jaccard Distribution.\r\n"
            "A vector input file has no sample-by-species table.\r\n");
  EXPECT_EQ(kind, kPlotNothing);
}

}  // namespace
}  // namespace tavo
