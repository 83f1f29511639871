#include "plot/sad_display.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "gui_application.h"
#include "plot/plot_geometry.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"
#include "tests/support/data_and_settings.h"

namespace tavo {
namespace {

// Abundances 0, 1, 1, 3, 10 of 15 individuals.
const std::vector<double> kRel = {0, 1 / 15.0, 1 / 15.0, 3 / 15.0, 10 / 15.0};

struct SadDisplay : testing::GuiTest {
  SadDisplay() {
    g.SpMax = 5;
    g.RelAbund = kRel;
    g.TotalInds = 15;
    last.relAbund = {0, 0, 2 / 15.0, 3 / 15.0, 10 / 15.0};
    last.totalInds = 15;
    g.InputPath = "five.prn";
    sad_path = QDir(dir.path()).filePath("tavo_SAD.txt").toStdString();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const PlotSeries& s : plot.Model().series) names.push_back(s.name);
    return names;
  }

  QTemporaryDir dir;
  std::string sad_path;
  DataAndSettings g;
  ShuffledTable last;
  GraphingOptions options;
  Plot plot{470, 535};
  PlotKind kind = kPlotNothing;
  MessageLog log;
};

TEST_F(SadDisplay, RawSadDrawsBarsAndCurvesAndWritesTheFile) {
  OnRawSAD(LoadState::kLoaded, plot, kind, options, g, log, sad_path);
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(kind, kPlotSad);
  const PlotModel& m = plot.Model();
  EXPECT_EQ(Names(), (std::vector<std::string>{"obs pdf", "obs cdf", "LN exp cdf", "LS exp cdf",
                                               "LN exp", "LS exp"}));
  EXPECT_EQ(m.series[0].x, (std::vector<double>{0, 0, 1, 2, 3, 4}));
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

  const std::vector<std::string> lines = Lines(ReadFile(sad_path));
  ASSERT_EQ(lines.size(), 4u + 6u);
  EXPECT_EQ(lines[0], "log base:    2.000000");
  EXPECT_EQ(lines[4].substr(0, 10), "1.00\t2.00\t");
  for (int i = 7; i < 10; ++i) EXPECT_EQ(lines[i].substr(0, 4), "\t\t\t\t") << i;
  EXPECT_EQ(lines[9].substr(4, 11), "16.00\t0.00\t");
}

TEST_F(SadDisplay, OverlayReplacesTheSixSeriesInPlace) {
  options.Overlay = true;
  OnRawSAD(LoadState::kLoaded, plot, kind, options, g, log, sad_path);
  OnShuffledSAD(LoadState::kRun, plot, kind, options, last, g, log, sad_path);
  EXPECT_EQ(plot.Model().series.size(), 6u);
  EXPECT_EQ(plot.Model().series[0].y, (std::vector<double>{2, 0, 2, 0, 1}));
  EXPECT_EQ(plot.Model().plotTitle, "Species abundance distribution (last shuffle): five.prn");
}

TEST_F(SadDisplay, RefusesEarlyStatesAndMeaninglessBases) {
  OnRawSAD(LoadState::kNotLoaded, plot, kind, options, g, log, sad_path);
  OnShuffledSAD(LoadState::kLoaded, plot, kind, options, last, g, log, sad_path);
  for (const char* base : {"1", "0.5", "abc", "-2"}) {
    options.LogBase = base;
    OnRawSAD(LoadState::kLoaded, plot, kind, options, g, log, sad_path);
  }
  const std::string refused =
      "Can't plot Raw Species Abundance Distribution.\r\n"
      "Log base must be a number greater than 1.\r\n";
  EXPECT_EQ(log.Text(),
            "Can't plot Raw Species Abundance Distribution.\r\n"
            "Can't plot Shuffled Species Abundance Distribution.\r\n" +
                refused + refused + refused + refused);
  EXPECT_EQ(kind, kPlotNothing);
  EXPECT_TRUE(plot.Model().series.empty());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(sad_path)));
}

TEST_F(SadDisplay, RefusesABaseThatMakesMillionsOfClasses) {
  options.LogBase = "1.000001";
  EXPECT_FALSE(OnRawSAD(LoadState::kLoaded, plot, kind, options, g, log, sad_path));
  EXPECT_EQ(log.Text(),
            "Can't plot Raw Species Abundance Distribution.\r\n"
            "Log base 1.000001 makes more than 10000 abundance classes.\r\n");
  options.LogBase = "1.001";  // about 2300 classes: still drawn
  EXPECT_TRUE(OnRawSAD(LoadState::kLoaded, plot, kind, options, g, log, sad_path));
}

// The file is named once, listed as not written, and the plot still drawn:
// in a missing folder, and on a full disk (the tmpfs only: the file is put
// in place by a rename, which would replace a link to /dev/full).
TEST_F(SadDisplay, AnUnwritableFileIsReportedAndThePlotStillDrawn) {
  FullFolder full(FullKind::kTmpfs);
  full.Fill();
  const std::string onFullDisk = full.PathFor("tavo_SAD.txt");
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {"/no/such/dir/tavo_SAD.txt",
       "Error opening file '/no/such/dir/tavo_SAD.txt' for writing.\r\n"},
      {onFullDisk, "Error writing file '" + onFullDisk + "'.\r\n"},
  };
  for (const auto& c : cases) {
    if (c.path == onFullDisk && !full.SkipReason().empty()) continue;  // no tmpfs here
    MessageLog fresh;
    Plot drawn{470, 535};
    OnRawSAD(LoadState::kLoaded, drawn, kind, options, g, fresh, c.path);
    EXPECT_EQ(fresh.Text(), c.message);
    EXPECT_EQ(fresh.UnwrittenFiles(), std::vector<std::string>{c.path});
    EXPECT_EQ(drawn.Model().series.size(), 6u);
  }
}

}  // namespace
}  // namespace tavo
