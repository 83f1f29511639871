/*
 * Checks how the tables of a run turn into plot series, legend text, axes and titles. The fixture
 * fills small tables by hand, ShowResults draws them into the plot, and the tests read the result
 * from the plot's model or, for the legend columns, from its pixels. A series name carries a tab
 * and the final value, so changing a table entry also changes the name to look for. Plot and kind
 * live as long as one test, which lets a second ShowResults call meet the series of the first.
 */
#include "plot/results_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_log.h"
#include "gui_application.h"
#include "image_probe.h"
#include "plot/axis_scaling.h"
#include "tests/support/data_and_settings.h"

namespace tavo {
namespace {

using testing::Is;

// A small Run: 4 samples, zeta 10, counts rising with q.
struct ResultsFixture : testing::GuiTest {
  // The last row, q = 3, supplies the final values seen in the names: Sobs 4 + 3 = 7, Inds 10 * 4
  // = 40, Jack1 8 and Chao2 9. Estimates left unset here show up as 0.00.
  ResultsFixture() {
    subject.samples = 4;
    subject.sobsTotal = 10;
    subject.inputPath = "demo.prn";
    subject.saturationFits = false;
    subject.mmFitted = true;
    for (int q = 0; q < 4; ++q) {
      CountRecord c;
      c.Sobs = 4 + q;
      c.Inds = 10 * (q + 1);
      c.Freq = {0, 3.0 + q, 2, 1, 1, 0.5, 0};
      c.Ubiq = {0, 2, 1};
      stats.CountMean.push_back(c);
      EstimateRecord e;
      e.Jack1 = 5 + q;
      e.Chao2 = 6 + q;
      e.FAlpha = 1.25;
      stats.Mean.push_back(e);
      FitRecord f;
      f.F3m_P = 9;
      f.MMm = 1000;  // far above: must not move the axes
      f.MMFm = 11;
      stats.Fit.push_back(f);
    }
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const PlotSeries& s : plot.Model().series) names.push_back(s.name);
    return names;
  }
  // Throws on a missing name, so EXPECT_NO_THROW around it works as a test that the series exists.
  // The reference points into the plot's model and should not be kept across another ShowResults
  // call.
  const PlotSeries& Series(const std::string& name) const {
    for (const PlotSeries& s : plot.Model().series)
      if (s.name == name) return s;
    throw std::runtime_error("no series " + name);
  }

  ResultsSubject subject;
  RunStatistics stats;
  GraphingOptions options;
  Plot plot{470, 535};
  PlotKind kind = kPlotNothing;
};

TEST_F(ResultsFixture, EverySeriesIsListedWithItsFinalValueInTableOrder) {
  ShowResults(plot, kind, options, stats, subject);
  // F3m reads <OFF> although its table holds 9, because saturationFits is false; the value in the
  // table alone does not decide the text.
  const std::vector<std::string> expected = {
      "Sobs\t7.00", "zeta\t10",    "Inds\t40",    "FA\t1.25",   "Jack1\t8.00",  "Jack2\t0.00",
      "BO\t0.00",   "Chao1\t0.00", "Chao2\t9.00", "ACE\t0.00",  "ICE\t0.00",    "Boot\t0.00",
      "LN\t0.00",   "F3m\t<OFF>",  "F5m\t<OFF>",  "F6m\t<OFF>", "MMm\t1000.00", "MMFm\t11.00"};
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(kind, kPlotResults);
  EXPECT_EQ(plot.Model().plotTitle, "Estimation Results: demo.prn");
  EXPECT_EQ(plot.Model().xAxisTitle, "number of quadrats pooled");
  EXPECT_EQ(plot.Model().yAxisTitle, "# Species");
  EXPECT_TRUE(plot.Model().legendVisible);
  EXPECT_EQ(plot.Model().legendPosition, 0xF0);
}

TEST_F(ResultsFixture, BoxesChooseWhatIsDrawnNotWhatIsListed) {
  options = GraphingOptions{};
  ShowResults(plot, kind, options, stats, subject);
  const struct {
    const char* name;
    bool visible;
  } cases[] = {{"Sobs\t7.00", true},   {"zeta\t10", false},   {"Jack1\t8.00", false},
               {"BO\t0.00", true},     {"Chao2\t9.00", true}, {"F3m\t<OFF>", true},
               {"MMm\t1000.00", true}, {"MMFm\t11.00", true}, {"LN\t0.00", false}};
  for (const auto& c : cases) EXPECT_EQ(Series(c.name).visible, c.visible) << c.name;
  // Fits start at two samples pooled; MMm keeps the axes despite its 1000.
  EXPECT_EQ(Series("MMFm\t11.00").x, (std::vector<double>{2, 3, 4}));
  EXPECT_LT(plot.Model().yMax, 100);
  // The zeta line needs only its two ends, from 0 to the sample count.
  EXPECT_EQ(Series("zeta\t10").x, (std::vector<double>{0, 4}));
}

TEST_F(ResultsFixture, ClassCurvesOnlyWithTheirBoxAndOnlyAsFarAsClassesExist) {
  options.Frequency = true;
  options.Ubiquity = true;
  ShowResults(plot, kind, options, stats, subject);
  for (int k = 1; k <= 5; ++k) {
    // The value comes from the last row: Freq1 is 3.0 + 3, which gives "Freq1\t6".
    const PlotSeries& s = Series(FormatString("Freq%d\t%.0f", k, stats.CountMean[3].Freq[k]));
    // The red fades by 20 for each class, from 235 at k = 1 to 155 at k = 5. The cast is needed
    // because braces refuse a narrowing conversion from int.
    EXPECT_EQ(s.colour, (Colour{static_cast<std::uint8_t>(255 - 20 * k), 0, 0}));
    EXPECT_EQ(s.style, 0x400u);
    EXPECT_TRUE(s.visible);
  }
  // The Ubiq table has entries for classes 1 and 2 only, so a third curve must not appear.
  EXPECT_NO_THROW(Series("Ubiq2\t1"));
  EXPECT_EQ(Series("Ubiq1\t2").colour, (Colour{235, 235, 235}));
  for (const std::string& name : Names()) EXPECT_NE(name.rfind("Ubiq3", 0), 0u) << name;

  // Unlike the estimator boxes, which only hide a listed series, clearing this box takes the class
  // curves out of the list.
  options.Frequency = false;
  ShowResults(plot, kind, options, stats, subject);
  for (const std::string& name : Names()) EXPECT_NE(name.rfind("Freq", 0), 0u) << name;
}

TEST_F(ResultsFixture, SaturationFitsShowValuesWhenComputed) {
  subject.saturationFits = true;
  subject.mmFitted = false;
  ShowResults(plot, kind, options, stats, subject);
  EXPECT_NO_THROW(Series("F3m\t9.00"));
  EXPECT_NO_THROW(Series("F5m\t0.00"));
  // With mmFitted false the last entry is left out altogether, not marked <OFF>, so MMm moves to
  // the end.
  EXPECT_EQ(Names().back(), "MMm\t1000.00");  // no MMFm at all
}

TEST_F(ResultsFixture, OverlayKeepsSeriesAndOnlyChangesWhatIsDrawn) {
  ShowResults(plot, kind, options, stats, subject);
  const std::size_t count = plot.Model().series.size();
  options.Overlay = true;
  options.Jack1 = true;
  ShowResults(plot, kind, options, stats, subject);
  // The second call produces the same names, so with Overlay on it meets the existing series and
  // updates their visibility instead of adding duplicates.
  EXPECT_EQ(plot.Model().series.size(), count);
  EXPECT_TRUE(Series("Jack1\t8.00").visible);

  // A different final value is a different name: added after the others.
  stats.CountMean[3].Sobs = 8;
  ShowResults(plot, kind, options, stats, subject);
  EXPECT_EQ(Names().back(), "Sobs\t8.00");
}

// The x axis counts samples: whole-number ticks without decimals.
TEST_F(ResultsFixture, TwoSamplesAndNothingShownGiveTheRoundedDefaultAxis) {
  // The tables keep four rows; only the first two are within the sample count.
  subject.samples = 2;
  options = GraphingOptions{};
  // Default options still draw several curves, so these are cleared by hand to leave nothing
  // visible that could set the axes.
  options.Sobs = options.BO = options.Chao2 = options.ICE = false;
  options.F3 = options.F5 = options.F6 = options.MichMenten = options.MMFitted = false;
  ShowResults(plot, kind, options, stats, subject);
  EXPECT_EQ(plot.Model().xMin, 0);
  EXPECT_NEAR(plot.Model().xMax, 2, 1e-12);
  EXPECT_EQ(plot.Model().xStep, 1);
  EXPECT_EQ(plot.Model().xDecimals, 0);
  EXPECT_EQ(plot.Model().yMax, 16);  // 1.5 x zeta rounded: 0..15 -> 0..16 by 2
}

TEST_F(ResultsFixture, OneSampleGivesOnePointCurvesAndEmptyFits) {
  subject.samples = 1;
  ShowResults(plot, kind, options, stats, subject);
  // With one sample the final row is the first one, hence Sobs 4.00 rather than 7.00. The fits
  // begin at two samples pooled and so have no points.
  EXPECT_EQ(Series("Sobs\t4.00").x.size(), 1u);
  EXPECT_TRUE(Series("F3m\t<OFF>").x.empty());
  EXPECT_EQ(plot.Model().xMin, 0);
  // A single point must still leave an x range wider than zero.
  EXPECT_GT(plot.Model().xMax, 0);
  EXPECT_TRUE(plot.Model().legendVisible);
}

// The values start in one column, 56 pixels right of the samples unless a
// name reaches that far: then one space right of the longest name ("MMFm").
TEST_F(ResultsFixture, LegendValuesLineUpOneSpaceClearOfTheNames) {
  ShowResults(plot, kind, options, stats, subject);
  const QImage& image = plot.Image();
  const Colour background{0, 0, 64};
  const PixelRect box = *plot.Model().LegendBox();
  const int sx = box.left + 3;
  // Finds the leftmost column with a non-background pixel within one text row 13 pixels high,
  // stopping short of the box's right border; -1 means the row is blank from there on.
  const auto first_text_column = [&](int from, int sy) {
    for (int x = from; x < box.right - 1; ++x)
      if (testing::CountOther(image, background, QRect(x, sy, 1, 13)) > 0) return x;
    return -1;
  };
  const auto last_text_column = [&](int from, int to, int sy) {
    for (int x = to - 1; x >= from; --x)
      if (testing::CountOther(image, background, QRect(x, sy, 1, 13)) > 0) return x;
    return -1;
  };
  // Starts past the line sample (17 pixels) and the short first name (30 more), so the first ink
  // found belongs to the value and not to "Sobs".
  const int column = first_text_column(sx + 17 + 30, box.top + 3);  // past "Sobs"
  EXPECT_GE(column, sx + 56);
  for (std::size_t i = 0; i < plot.Model().series.size(); ++i) {
    const int sy = box.top + 3 + 13 * static_cast<int>(i);
    // Searching leftwards from the value column finds where this row's name ends, whatever its
    // length.
    const int name_end = last_text_column(sx + 17, column, sy);
    EXPECT_GE(column - name_end, 3) << plot.Model().series[i].name;
    // The next ink after the name has to be the shared column: a value pushed right by a long
    // name, or starting early, would fail here.
    EXPECT_EQ(first_text_column(name_end + 1, sy), column) << plot.Model().series[i].name;
  }
}

TEST_F(ResultsFixture, LegendSwitchAndTablesWithoutTheRun) {
  options.DisplayLegend = false;
  ShowResults(plot, kind, options, stats, subject);
  EXPECT_FALSE(plot.Model().legendVisible);
  options.DisplayLegend = true;
  ShowLegendAsChosen(plot, options);
  EXPECT_TRUE(plot.Model().legendVisible);
  EXPECT_EQ(plot.Model().legendPosition, 0xF0);  // the last position used

  // Tables that do not reach the data set's samples draw nothing.
  Plot fresh{470, 535};
  // Set back because the earlier call left it at kPlotResults; otherwise the check below could not
  // show that the refused call leaves it alone.
  kind = kPlotNothing;
  // The tables hold four rows, one short of the five samples now claimed.
  subject.samples = 5;
  ShowResults(fresh, kind, options, stats, subject);
  EXPECT_EQ(kind, kPlotNothing);
  EXPECT_TRUE(fresh.Model().series.empty());
}

}  // namespace
}  // namespace tavo
