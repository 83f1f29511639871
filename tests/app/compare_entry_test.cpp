// The Diversity group's Compare: the window writes the files tavo-cli
// compare writes with the same flags, draws the heat map of the measure
// chosen, leaves a refusal in the log in the comparison's own words, and
// stops mid-run when asked.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <filesystem>
#include <string>

#include "app/actions_page.h"
#include "app/diversity_group.h"
#include "app/graphing_page.h"
#include "app/main_window.h"
#include "plot/heat_map.h"
#include "plot/plot_window.h"
#include "tests/app/qt_test_support.h"
#include "tests/support/cli_run.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// Six plots of beetles; the metadata puts s1 and s2 in forest, s3 to s5 in
// meadow and leaves s6 without a habitat; every plot is in one region.
const char* const kPlots =
    ",Carabus,Poecilus,Amara,Nebria,Pterostichus,Harpalus\n"
    "s1,12,5,3,1,1,0\ns2,4,4,2,2,1,0\ns3,30,1,1,1,0,2\n"
    "s4,1,0,7,3,0,1\ns5,2,0,9,0,1,1\ns6,5,5,5,5,5,5\n";
const char* const kHabitats =
    "#SampleID\thabitat\tregion\n"
    "s1\tforest\tnorth\ns2\tforest\tnorth\ns3\tmeadow\tnorth\ns4\tmeadow\tnorth\n"
    "s5\tmeadow\tnorth\ns6\t\tnorth\n";

struct CompareCase {
  const char* name;
  const char* column;  // null: every sample
  int data;            // 0: abundance; 1: incidence
  const char* measure;
  int order;          // 0: input order; 1: clustered
  const char* flags;  // tavo-cli compare's for the same comparison
};

class CompareEntry : public ::testing::TestWithParam<CompareCase> {
 protected:
  void SetUp() override {
    dir.Write("plots.csv", kPlots);
    dir.Write("habitats.tsv", kHabitats);
    previous = fs::current_path();
    fs::current_path(dir.Path());
    window.show();
    ASSERT_TRUE(window.LoadFile(QStringLiteral("plots.csv")));
    window.Actions()->SeedBox()->setText(QStringLiteral("5"));
    window.Actions()->OutputBox()->setText(QStringLiteral("win"));
    Entry().ReplicatesBox()->setText(QStringLiteral("20"));
  }
  void TearDown() override { fs::current_path(previous); }

  DiversityGroup& Entry() { return *window.Graphing()->Diversity(); }
  void GroupBy(const char* column) {
    Entry().MetadataBox()->setText(QStringLiteral("habitats.tsv"));
    emit Entry().MetadataBox()->editingFinished();
    Entry().ColumnBox()->setCurrentText(QString::fromUtf8(column));
  }
  void CompareAndWait() {
    Entry().CompareButton()->click();
    ASSERT_TRUE(testing::WaitUntil([&] { return !window.Working(); }));
  }
  std::string Log() const { return window.Messages().Text(); }

  TempDir dir;
  fs::path previous;
  MainWindow window;
};

TEST_P(CompareEntry, WritesTavoCliFilesAndDrawsTheHeatMap) {
  const CompareCase& c = GetParam();
  if (c.column != nullptr) GroupBy(c.column);
  Entry().DataBox()->setCurrentIndex(c.data);
  Entry().MeasureBox()->setCurrentText(QString::fromUtf8(c.measure));
  Entry().HeatMapOrderBox()->setCurrentIndex(c.order);
  CompareAndWait();

  const CliResult cli = RunCliIn(
      dir.Path(), std::string("compare plots.csv --seed 5 --bootstrap 20 --out cli --plot cli.png "
                              "--measures ") +
                      c.measure + " --measure " + c.measure + " " + c.flags);
  ASSERT_EQ(cli.status, 0) << cli.out << cli.err;
  for (const std::string& file :
       {std::string("_beta.csv"), std::string(1, '_').append(c.measure).append(".dist.tsv")}) {
    const std::string ours = ReadFile(dir.Path() / ("win" + file));
    EXPECT_FALSE(ours.empty()) << file;
    EXPECT_EQ(ours, ReadFile(dir.Path() / ("cli" + file))) << file;
  }
  // The summary as tavo-cli prints it, and where the files went.
  const std::size_t summary = cli.out.find("Compared ");
  ASSERT_NE(summary, std::string::npos) << cli.out;
  EXPECT_NE(Log().find(cli.out.substr(summary)), std::string::npos) << Log() << "\n---\n"
                                                                    << cli.out;
  EXPECT_NE(Log().find((dir.Path() / "win_beta.csv").string() + ", "), std::string::npos) << Log();

  // The plot area shows the heat map: its diagonal of similarity 1.
  EXPECT_EQ(window.ShownPlot(), kPlotHeatMap);
  const QImage& image = window.PlotArea()->GetPlot().Image();
  const Colour one = HeatColour(1.0);
  bool diagonal = false;
  for (int y = 0; y < image.height() && !diagonal; ++y)
    for (int x = 0; x < image.width() && !diagonal; ++x)
      diagonal = image.pixel(x, y) == qRgb(one.r, one.g, one.b);
  EXPECT_TRUE(diagonal);
  MessageLog saved;
  EXPECT_TRUE(window.PlotArea()->SaveToFile("shown.pdf", saved)) << saved.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Compare, CompareEntry,
    ::testing::Values(CompareCase{"SamplesInInputOrder", nullptr, 0, "morisita_horn", 0, ""},
                      CompareCase{"SamplesClustered", nullptr, 0, "sorensen", 1,
                                  "--order clustered"},
                      CompareCase{"HabitatsOfSamplingUnits", "habitat", 1, "jaccard", 0,
                                  "--metadata habitats.tsv --assemblage-by habitat --data "
                                  "incidence"}),
    [](const auto& info) { return std::string(info.param.name); });

// One region is one assemblage: refused in the comparison's words, with
// nothing written and the plot as it was.
TEST_F(CompareEntry, RefusesOneAssemblage) {
  GroupBy("region");
  const std::size_t before = Log().size();
  CompareAndWait();
  const CliResult cli = RunCliIn(
      dir.Path(), "compare plots.csv --metadata habitats.tsv --assemblage-by region --out cli");
  ASSERT_NE(cli.status, 0);
  const std::string refusal = cli.out.substr(cli.out.rfind('\n', cli.out.size() - 2) + 1);
  EXPECT_NE(Log().substr(before).find(refusal), std::string::npos) << Log() << "\n---\n" << cli.out;
  EXPECT_FALSE(fs::exists(dir.Path() / "win_beta.csv"));
  EXPECT_EQ(window.ShownPlot(), kPlotNothing);
}

// 300 plots over 400 species with many replicates: a comparison of
// minutes. Stop, once the bar counts blocks of pairs, ends it writing
// nothing.
TEST_F(CompareEntry, StopEndsALongComparisonWritingNothing) {
  std::string table;
  for (int i = 0; i < 400; ++i) table.append(",sp").append(std::to_string(i + 1));
  for (int q = 0; q < 300; ++q) {
    table.append("\np").append(std::to_string(q + 1));
    for (int i = 0; i < 400; ++i)
      table.append(",").append(std::to_string((q * 7 + i * i + q * i) % 13 % 5));
  }
  dir.Write("large.csv", table + "\n");
  ASSERT_TRUE(window.LoadFile(QStringLiteral("large.csv")));
  Entry().ReplicatesBox()->setText(QStringLiteral("5000"));
  Entry().CompareButton()->click();
  ASSERT_TRUE(window.ComparisonWorking());
  EXPECT_EQ(Entry().CompareButton()->text(), QStringLiteral("Stop"));
  const QRegularExpression blocks(QStringLiteral("^block [1-9][0-9]* of [1-9][0-9]*$"));
  ASSERT_TRUE(
      testing::WaitUntil([&] { return blocks.match(window.Progress()->text()).hasMatch(); }, 60000))
      << window.Progress()->text().toStdString() << "\n" << Log();

  Entry().CompareButton()->click();
  ASSERT_TRUE(testing::WaitUntil([&] { return !window.ComparisonWorking(); }, 60000));
  EXPECT_NE(Log().find("Stopped the comparison; no files written.\n"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Compared "), std::string::npos) << Log();
  EXPECT_FALSE(fs::exists(dir.Path() / "win_beta.csv"));
  EXPECT_EQ(window.ShownPlot(), kPlotNothing);
  EXPECT_EQ(Entry().CompareButton()->text(), QStringLiteral("Compare"));
}

}  // namespace
}  // namespace tavo
