#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "app/actions_page.h"
#include "app/graphing_page.h"
#include "app/main_window.h"
#include "plot/plot_window.h"
#include "tests/app/qt_test_support.h"

namespace tavo {
namespace {

// Runs each test in a fresh working directory, where a Run writes its files.
class RunFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    previous_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    std::ofstream("survey.prn") << "Four species, five samples\n4 5\n"
                                   "3 0 1 0\n1 2 0 0\n0 1 0 4\n2 0 0 1\n5 1 1 0\n";
  }
  void TearDown() override { QDir::setCurrent(previous_); }

  QTemporaryDir dir_;
  QString previous_;
};

TEST_F(RunFlow, LoadRunWritesTheReportsAndAdvancesTheSeed) {
  MainWindow window;
  window.show();
  ASSERT_TRUE(window.LoadFile(QStringLiteral("survey.prn")));
  window.Actions()->RunsBox()->setText(QStringLiteral("3"));
  window.Actions()->SeedBox()->setText(QStringLiteral("12345"));
  window.Actions()->RunButton()->click();

  EXPECT_EQ(window.State(), kRun);
  EXPECT_TRUE(QFileInfo::exists(QStringLiteral("temp0.out")));
  EXPECT_TRUE(QFileInfo::exists(QStringLiteral("temp0.sum")));
  const QString seed = window.Actions()->SeedBox()->text();
  EXPECT_NE(seed, QStringLiteral("12345"));
  EXPECT_EQ(window.Progress()->maximum(), 3);
  EXPECT_EQ(window.Progress()->value(), 3);
  const std::string& log = window.Messages().Text();
  EXPECT_NE(log.find("Starting run 0.\r\nRun == 0.\r\n"), std::string::npos);
  EXPECT_NE(log.find("Run using infile survey.prn complete.\r\n"), std::string::npos);

  // The Run ends with the results display: every series in the legend,
  // named by its label and final value.
  EXPECT_EQ(window.ShownPlot(), kPlotResults);
  const PlotModel& plot = window.PlotArea()->GetPlot().Model();
  ASSERT_FALSE(plot.series.empty());
  EXPECT_EQ(plot.series.front().name.rfind("Sobs\t", 0), 0u);
  EXPECT_TRUE(plot.legendVisible);
  EXPECT_NE(log.find("Done plotting/printing results of run on survey.prn\r\n"), std::string::npos);

  // The legend box hides and shows the legend of the picture that stands.
  window.Graphing()->LegendBox()->click();
  EXPECT_FALSE(window.PlotArea()->GetPlot().Model().legendVisible);
  window.Graphing()->LegendBox()->click();
  EXPECT_TRUE(window.PlotArea()->GetPlot().Model().legendVisible);

  // The next Run continues from the seed the box now shows.
  window.Actions()->RunButton()->click();
  EXPECT_NE(window.Actions()->SeedBox()->text(), seed);
}

// After a load, the data-set displays draw; the results display still
// needs a Run.
TEST_F(RunFlow, GraphingButtonsDispatchByLoadState) {
  MainWindow window;
  window.show();
  ASSERT_TRUE(window.LoadFile(QStringLiteral("survey.prn")));
  window.Graphing()->RawSadButton()->click();
  EXPECT_EQ(window.ShownPlot(), kPlotSad);
  EXPECT_TRUE(QFileInfo::exists(QStringLiteral("tavo_SAD.txt")));
  window.Graphing()->IncidenceButton()->click();
  EXPECT_EQ(window.ShownPlot(), kPlotJaccard);
  window.Graphing()->DisplayResultsButton()->click();
  EXPECT_EQ(window.ShownPlot(), kPlotJaccard);

  window.Actions()->RunButton()->click();
  window.Graphing()->ShuffledSadButton()->click();
  EXPECT_EQ(window.ShownPlot(), kPlotSad);
  window.Graphing()->Box(CurveBox::kChao1)->click();
  EXPECT_EQ(window.ShownPlot(), kPlotResults);
}

TEST_F(RunFlow, BadSeedTextStopsTheRunAndKeepsTheBox) {
  MainWindow window;
  ASSERT_TRUE(window.LoadFile(QStringLiteral("survey.prn")));
  window.Actions()->SeedBox()->setText(QStringLiteral("-5"));
  window.Actions()->RunButton()->click();
  EXPECT_EQ(window.State(), kLoaded);
  EXPECT_EQ(window.Actions()->SeedBox()->text(), QStringLiteral("-5"));
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("temp0.out")));
}

}  // namespace
}  // namespace tavo
