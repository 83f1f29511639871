/*
 * Tests pairwise Jaccard indices between species, from the matrices up to the plotted histogram.
 * The first tests compute matrices from a table whose rows are samples and whose columns are
 * species, and check single indices and class counts. The fixture's tests put the same table into
 * a GlobalRecord and go through OnJaccard, which either draws into the plot and updates kind or
 * writes a refusal to the log. Plot, kind, options and log carry over between the calls of one
 * test, so their order matters.
 */
#include "plot/jaccard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "gui_application.h"
#include "image_probe.h"
#include "plot/axis_scaling.h"
#include "plot/jaccard_display.h"

namespace tavo {
namespace {

// Species 0 and 1 share samples 0-2 with (1, 1), (2, 4), (5, 5); species 2
// lives alone in sample 3; species 3 occurs nowhere.
const Table kTable = {{1, 1, 0, 0}, {2, 4, 0, 0}, {5, 5, 0, 0}, {0, 0, 7, 0}};

// Allocation has to come before the computation. The sample count is taken from the table's rows,
// while species is passed in and equals the row length in every call here.
JaccardMatrices Computed(const Table& table, int species) {
  JaccardMatrices jm;
  AllocateJaccard(jm, static_cast<int>(table.size()), species);
  ComputeJaccard(jm, table);
  return jm;
}

// For i < j, [i][j] holds the pair's incidence index and [j][i] its abundance index.
TEST(Jaccard, BothTrianglesHoldTheirIndex) {
  const JaccardMatrices jm = Computed(kTable, 4);
  EXPECT_EQ(jm.allocated, 1);
  EXPECT_EQ(jm.index[0][1], 1.0);               // 3 / 3
  EXPECT_DOUBLE_EQ(jm.index[1][0], 16.0 / 18);  // 2 (1 + 2 + 5) / (2 + 6 + 10)
  EXPECT_EQ(jm.index[0][2], 0.0);               // never together
  // Below the diagonal the union adds both species' totals: 1 + 2 + 5 = 8 for species 0 and 7 for
  // species 2.
  EXPECT_EQ(jm.unions[2][0], 8 + 7);
  EXPECT_EQ(jm.index[0][3], 0.0);           // species 0 occurs: a union of 3, nothing shared
  EXPECT_TRUE(std::isnan(jm.index[3][3]));  // a species found nowhere
}

TEST(Jaccard, ClassCountsOfTheDescribedPair) {
  const JaccardMatrices jm = Computed({{1, 1}, {2, 4}, {5, 5}, {0, 0}}, 2);
  const std::vector<double> incidence = JaccardClassCounts(jm, true);
  const std::vector<double> abundance = JaccardClassCounts(jm, false);
  ASSERT_EQ(incidence.size(), 30u);
  // An index of exactly 1 would land in class 30, past the end of 0 to 29, so it counts in the
  // last class.
  EXPECT_EQ(incidence[29], 1);
  // 16 / 18 is about 0.889, and 0.889 * 30 = 26.7 falls in class 26, counting from 0.
  EXPECT_EQ(abundance[26], 1);
  EXPECT_EQ(std::accumulate(abundance.begin(), abundance.end(), 0.0), 1);
}

TEST(Jaccard, PairsCountedOnceAndEmptyPairsNowhere) {
  const JaccardMatrices jm = Computed(kTable, 4);
  EXPECT_EQ(PairIndices(jm, true).size(), 6u);
  const std::vector<double> counts = JaccardClassCounts(jm, true);
  // (0,1) = 1; (0,2) (1,2) = 0; (0,3) (1,3) (2,3) = 0 too: species 3 is
  // absent where the other occurs, so those pairs have a union and no share.
  EXPECT_EQ(counts[29], 1);
  EXPECT_EQ(counts[0], 5);
  // A single species has no partner, so there is no pair to count.
  const JaccardMatrices one = Computed({{3}, {1}}, 1);
  const std::vector<double> none = JaccardClassCounts(one, false);
  EXPECT_EQ(std::accumulate(none.begin(), none.end(), 0.0), 0);
  JaccardMatrices freed = Computed(kTable, 4);
  FreeJaccard(freed);
  EXPECT_EQ(freed.allocated, 0);
  EXPECT_TRUE(freed.index.empty());
}

struct JaccardDisplay : testing::GuiTest {
  JaccardDisplay() {
    g.SpMax = 4;
    g.QdMax = 4;
    g.Matrix = kTable;
    g.InputPath = "pairs.prn";
  }
  GlobalRecord g;
  GraphingOptions options;
  Plot plot{470, 535};
  PlotKind kind = kPlotNothing;
  MessageLog log;
};

TEST_F(JaccardDisplay, XAxisRunsZeroToOneInTenthsAndTheHistogramSurvivesRedraws) {
  // No other part of the expected plot is this red, so the last check can find any trace of the
  // curve.
  plot.AddCurve({1, 2}, {1, 2}, "older", 0, Colour{255, 0, 0}, true);
  OnJaccard(true, kLoaded, plot, kind, options, g, log);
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
  OnJaccard(true, kLoaded, plot, kind, options, g, log);
  options.Overlay = true;
  OnJaccard(false, kLoaded, plot, kind, options, g, log);
  ASSERT_EQ(plot.Model().series.size(), 2u);
  EXPECT_EQ(plot.Model().xAxisTitle, "Abundance-based Jaccard Association Index");
  EXPECT_EQ(plot.Model().plotTitle, "Pairwise abundance-based Jaccard indices: pairs.prn");

  kind = kPlotResults;  // overlay onto another kind of plot starts afresh
  OnJaccard(false, kLoaded, plot, kind, options, g, log);
  EXPECT_EQ(plot.Model().series.size(), 1u);
}

TEST_F(JaccardDisplay, RefusesWithoutDataOrWithoutATable) {
  OnJaccard(true, kNotLoaded, plot, kind, options, g, log);
  OnJaccard(false, kNotLoaded, plot, kind, options, g, log);
  // From here on the data counts as loaded but has no table, so the refusal gains a second line
  // with the reason.
  g.IsVectorInput = 1;
  g.Matrix.clear();
  OnJaccard(false, kLoaded, plot, kind, options, g, log);
  EXPECT_EQ(log.Text(),
            "Can't plot Incidence-based Jaccard Distribution.\r\n"
            "Can't plot Abundance-based Jaccard Distribution.\r\n"
            "Can't plot Abundance-based Jaccard Distribution.\r\n"
            "A vector input file has no sample-by-species table.\r\n");
  EXPECT_EQ(kind, kPlotNothing);
  std::vector<double> counts;
  EXPECT_FALSE(JaccardCountsOf(true, g, counts, log));
}

}  // namespace
}  // namespace tavo
