// The Diversity group with sample metadata: the window writes the tables
// tavo-cli writes with the same flags, draws the picture asked for, and
// says in the log why a metadata file or column does not serve.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "app/actions_page.h"
#include "app/diversity_group.h"
#include "app/graphing_page.h"
#include "app/main_window.h"
#include "plot/plot_window.h"
#include "tests/app/qt_test_support.h"
#include "tests/support/cli_run.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// Six plots of beetles; the metadata (QIIME 2's layout) puts s1 and s2 in
// forest, s3 to s5 in meadow, leaves s6 without a habitat and has a row for
// a plot the table lacks.
const char* const kPlots =
    ",Carabus,Poecilus,Amara,Nebria,Pterostichus,Harpalus\n"
    "s1,12,5,3,1,1,0\ns2,4,4,2,2,1,0\ns3,30,1,1,1,0,2\n"
    "s4,1,0,7,3,0,1\ns5,2,0,9,0,1,1\ns6,5,5,5,5,5,5\n";
// Seven sample rows count, s1 to s6 and extra; the header and the #q2:types row do not. The two
// tabs after s6 leave its habitat empty.
const char* const kHabitats =
    "#SampleID\thabitat\tpH\n#q2:types\tcategorical\tnumeric\n"
    "s1\tforest\t5.1\ns2\tforest\t5.3\ns3\tmeadow\t6.8\ns4\tmeadow\t6.5\n"
    "s5\tmeadow\t7.0\ns6\t\t6.0\nextra\tbog\t4.2\n";

// Each test gets a shown window with plots.csv loaded, working in a temporary folder. Seed 5 and
// 20 replicates are set here and passed again to tavo-cli by the grouped test, so the two places
// have to change together.
class MetadataWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("plots.csv", kPlots);
    dir.Write("habitats.tsv", kHabitats);
    previous = fs::current_path();
    // Bare names such as plots.csv and win_curves.csv resolve in the temporary folder from here
    // on. The old directory is saved first so that TearDown can go back to it before the fixture's
    // members are destroyed.
    fs::current_path(dir.Path());
    window.show();
    ASSERT_TRUE(window.LoadFile(QStringLiteral("plots.csv")));
    window.Actions()->SeedBox()->setText(QStringLiteral("5"));
    window.Actions()->OutputBox()->setText(QStringLiteral("win"));
    Entry().ReplicatesBox()->setText(QStringLiteral("20"));
  }
  void TearDown() override { fs::current_path(previous); }

  DiversityGroup& Entry() { return *window.Graphing()->Diversity(); }
  // Names the metadata file as typing it and leaving the box does.
  void NameMetadata(const QString& path) {
    Entry().MetadataBox()->setText(path);
    // setText alone does not emit editingFinished, so the signal is sent by hand.
    emit Entry().MetadataBox()->editingFinished();
  }
  // For plots that raise no message box. If the click starts no work, the wait ends at once. A
  // failed assertion here leaves only this helper, and the calling test goes on.
  void PlotAndWait() {
    Entry().PlotButton()->click();
    ASSERT_TRUE(testing::WaitUntil([&] { return !window.DiversityWorking(); }));
  }
  bool Logged(const std::string& lines) const {
    return window.Messages().Text().find(lines) != std::string::npos;
  }
  // Names come in the order of the series, so the comparison with a case's legend is
  // order-sensitive. Neutral series are passed over even when they have a legend row.
  std::vector<std::string> LegendRows() const {
    const PlotModel& plot = window.PlotArea()->GetPlot().Model();
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < plot.series.size(); ++i)
      if (plot.HasLegendRow(i) && !plot.series[i].neutral) rows.push_back(plot.series[i].name);
    return rows;
  }

  // Members are destroyed in reverse order, so the window goes before the folder object it worked
  // in.
  TempDir dir;
  fs::path previous;
  MainWindow window;
};

// One analysis described twice, as list positions for the window and as flags for tavo-cli; both
// must mean the same or the tables differ. Grouping 1 goes with --per-sample --group-by, data 1
// with --data incidence, and commonCoverage with --common-coverage and the _coverage.csv table.
struct GroupedCase {
  const char* name;
  int grouping;  // 0: each group one assemblage; 1: every sample, shown by group
  int data;      // 0: abundance; 1: incidence
  int picture;   // the picture list's entry
  bool commonCoverage;
  const char* flags;  // tavo-cli's for the same analysis
  std::vector<const char*> tables;
  PlotKind shown;
  std::vector<std::string> legend;
};

class GroupedAnalysis : public MetadataWindow, public ::testing::WithParamInterface<GroupedCase> {};

TEST_P(GroupedAnalysis, WritesTavoCliTablesAndDrawsThePictureAsked) {
  const GroupedCase& c = GetParam();
  NameMetadata(QStringLiteral("habitats.tsv"));
  EXPECT_TRUE(Logged("Read metadata of 7 samples from habitats.tsv; columns: habitat, pH.\n"));
  ASSERT_EQ(Entry().ColumnBox()->count(), 2);
  // Naming metadata takes the check box out of use; every sample is then asked for through entry 1
  // of GroupingBox.
  EXPECT_FALSE(Entry().EverySampleBox()->isEnabled());
  EXPECT_TRUE(Entry().ShownOrderBox()->isEnabled());
  Entry().ColumnBox()->setCurrentIndex(0);
  Entry().GroupingBox()->setCurrentIndex(c.grouping);
  Entry().DataBox()->setCurrentIndex(c.data);
  Entry().CurveBox()->setCurrentIndex(c.picture);
  Entry().CommonCoverageBox()->setChecked(c.commonCoverage);
  // The order shown has no counterpart among the flags, so equal tables also mean that it does not
  // reach them.
  Entry().ShownOrderBox()->setCurrentIndex(1);
  PlotAndWait();

  EXPECT_TRUE(Logged("Computing the diversity of plots.csv by habitat...\n"));
  EXPECT_TRUE(Logged("Done plotting the diversity of plots.csv by habitat\n"))
      << window.Messages().Text();
  const CliResult cli =
      RunCliIn(dir.Path(), std::string("diversity plots.csv --metadata habitats.tsv --seed 5 "
                                       "--bootstrap 20 --orders 0,1,2 --out cli ") +
                               c.flags);
  ASSERT_EQ(cli.status, 0) << cli.out << cli.err;
  for (const std::string table : c.tables) {
    const std::string ours = ReadFile(dir.Path() / ("win" + table));
    // Two empty tables would compare equal, so the window's is checked for content first.
    EXPECT_FALSE(ours.empty()) << table;
    EXPECT_EQ(ours, ReadFile(dir.Path() / ("cli" + table))) << table;
  }
  // The log holds what tavo-cli prints of the grouping and the summary.
  const std::string notes = "Note: 1 sample with no value of habitat left out: s6.\n";
  // Asks only that both sides agree: the note is in both outputs or in neither.
  EXPECT_EQ(Logged(notes), cli.out.find(notes) != std::string::npos);
  EXPECT_EQ(window.ShownPlot(), c.shown);
  EXPECT_EQ(LegendRows(), c.legend);
}

// The legends show what becomes of s6, which has no habitat. Pooled groups leave it out and list
// forest and meadow; with every sample shown it gets its own row, so 2 + 3 + 1 accounts for all
// six samples.
INSTANTIATE_TEST_SUITE_P(
    Metadata, GroupedAnalysis,
    ::testing::Values(GroupedCase{"PooledHabitats",
                                  0,
                                  0,
                                  0,
                                  false,
                                  "--assemblage-by habitat",
                                  {"_curves.csv", "_asymptotic.csv"},
                                  kPlotDiversity,
                                  {"forest", "meadow"}},
                      GroupedCase{"HabitatsOfSamplingUnitsAtCommonCoverage",
                                  0,
                                  1,
                                  1,
                                  true,
                                  "--assemblage-by habitat --data incidence --common-coverage",
                                  {"_curves.csv", "_asymptotic.csv", "_coverage.csv"},
                                  kPlotDiversity,
                                  {"forest", "meadow"}},
                      GroupedCase{
                          "EverySampleDotsByHabitat",
                          1,
                          0,
                          3,
                          true,
                          "--per-sample --group-by habitat --common-coverage",
                          {"_curves.csv", "_asymptotic.csv", "_coverage.csv", "_samples.csv"},
                          kPlotEstimates,
                          {"forest (n = 2)", "meadow (n = 3)", "(no value) (n = 1)"}},
                      GroupedCase{"EverySampleBoxesByHabitat",
                                  1,
                                  0,
                                  4,
                                  false,
                                  "--per-sample --group-by habitat",
                                  {"_curves.csv", "_asymptotic.csv", "_samples.csv"},
                                  kPlotEstimates,
                                  {"forest (n = 2)", "meadow (n = 3)", "(no value) (n = 1)"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  const char* metadata;  // written to meta.tsv; null: no such file
  const char* lines;     // the log's, from the naming of the file on
};

class RefusedMetadata : public MetadataWindow, public ::testing::WithParamInterface<RefusedCase> {};

// A file that cannot serve is refused when it is named or when the analysis
// starts, in the window's lead line and the reader's reasons; nothing is
// written and the plot stays as it was.
TEST_P(RefusedMetadata, SaysWhyAndComputesNothing) {
  const RefusedCase& c = GetParam();
  if (c.metadata != nullptr) dir.Write("meta.tsv", c.metadata);
  // Only text added after this point is compared, and as a whole, so an extra line fails the test
  // as surely as a missing one.
  const std::size_t before = window.Messages().Text().size();
  NameMetadata(QStringLiteral("meta.tsv"));
  // A file refused on naming leaves the column list empty, and the plot button is not pressed.
  // SampleMissing gets one column, habitat, and is refused only after the click.
  if (Entry().ColumnBox()->count() > 0) PlotAndWait();
  EXPECT_EQ(window.Messages().Text().substr(before), c.lines);
  EXPECT_FALSE(fs::exists(dir.Path() / "win_curves.csv"));
  EXPECT_EQ(window.ShownPlot(), kPlotNothing);
}

// Another survey keeps the metadata file only while it has a row for every
// sample; else the file is detached at once, the log saying why with the
// first ten missing names, and the next analysis runs ungrouped.
TEST_F(MetadataWindow, AnotherSurveyDetachesTheMetadataFileThatDoesNotFit) {
  NameMetadata(QStringLiteral("habitats.tsv"));
  dir.Write("plots_again.csv", kPlots);
  ASSERT_TRUE(window.LoadFile(QStringLiteral("plots_again.csv")));
  EXPECT_EQ(Entry().MetadataBox()->text(), QStringLiteral("habitats.tsv"));
  EXPECT_EQ(Entry().ColumnBox()->count(), 2);
  EXPECT_FALSE(Logged("Detached"));

  // More species than samples, so that the window does not ask whether the
  // rows are species.
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += ",sp" + std::to_string(i);
  for (int q = 1; q <= 25; ++q) {
    wide += "\np";
    wide += std::to_string(q);
    for (int i = 0; i < 30; ++i) wide += i % 3 == 0 ? ",2" : ",1";
  }
  wide += '\n';
  dir.Write("wide.csv", wide);
  ASSERT_TRUE(window.LoadFile(QStringLiteral("wide.csv")));
  EXPECT_TRUE(
      Logged("Loaded input file wide.csv.\n"
             "Detached the metadata file habitats.tsv: it does not fit the survey "
             "loaded.\n"
             "Error: the metadata file has no row for samples p1, p2, p3, p4, p5, p6, "
             "p7, p8, p9, p10 and 15 more of the table.\n"));
  EXPECT_TRUE(Entry().MetadataBox()->text().isEmpty());
  EXPECT_EQ(Entry().ColumnBox()->count(), 0);
  EXPECT_FALSE(Entry().ColumnBox()->isEnabled());
  PlotAndWait();
  EXPECT_NE(window.ShownPlot(), kPlotNothing);
  EXPECT_FALSE(Logged("Can't compute diversity by metadata."));
}

INSTANTIATE_TEST_SUITE_P(
    Metadata, RefusedMetadata,
    ::testing::Values(
        RefusedCase{"NoFile", nullptr,
                    "Can't read the metadata file.\n"
                    "Error opening metadata file 'meta.tsv' for reading.\n"},
        RefusedCase{"SecondRow", "id\thabitat\ns1\tforest\ns1\tmeadow\n",
                    "Can't read the metadata file.\n"
                    "Error: metadata file, line 3: sample 's1' has a second row.\n"},
        RefusedCase{"NoColumn", "id\ns1\ns2\n",
                    "Can't group samples by meta.tsv: it holds no column besides the sample "
                    "names.\n"},
        RefusedCase{"SampleMissing", "id\thabitat\ns1\tforest\ns2\tforest\ns3\tmeadow\n",
                    "Read metadata of 3 samples from meta.tsv; columns: habitat.\n"
                    "Can't compute diversity by metadata.\n"
                    "Error: the metadata file has no row for samples s4, s5, s6 of the table.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The list positions mean the same as in GroupedCase.
struct ChoiceCase {
  const char* name;
  bool metadata;
  int grouping, data, picture;
  const char* message;
};

class RefusedChoice : public MetadataWindow, public ::testing::WithParamInterface<ChoiceCase> {};

// Choices that do not go together are refused in a message box before
// anything is computed.
TEST_P(RefusedChoice, ShowsTheMessageBox) {
  const ChoiceCase& c = GetParam();
  if (c.metadata) NameMetadata(QStringLiteral("habitats.tsv"));
  Entry().GroupingBox()->setCurrentIndex(c.grouping);
  Entry().DataBox()->setCurrentIndex(c.data);
  Entry().CurveBox()->setCurrentIndex(c.picture);
  QString text;
  // Set up before the click because the box is answered while it is open, inside the click. No
  // wait follows, so text must already be filled when the click returns.
  testing::AnswerNextMessageBox(&text);
  Entry().PlotButton()->click();
  EXPECT_EQ(text.toStdString(), c.message);
  EXPECT_FALSE(window.DiversityWorking());
}

// Pictures 3 and 4 need grouping 1 or the Every sample box; the two Dots cases have neither, one
// with metadata and one without. Grouping 1 in turn rules out data 1, even with picture 0.
INSTANTIATE_TEST_SUITE_P(
    Metadata, RefusedChoice,
    ::testing::Values(
        ChoiceCase{"EverySampleOfIncidence", true, 1, 1, 0,
                   "Every sample: each sample is its own assemblage of abundance data; please "
                   "choose Abundance."},
        ChoiceCase{"DotsOfGroups", true, 0, 0, 3,
                   "Picture: one estimate per sample needs every sample; please check Every "
                   "sample, or show every sample by group."},
        ChoiceCase{"DotsOfThePooledSurvey", false, 0, 0, 4,
                   "Picture: one estimate per sample needs every sample; please check Every "
                   "sample, or show every sample by group."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavo
