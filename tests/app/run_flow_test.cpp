#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <random>
#include <string>

#include "app/actions_page.h"
#include "app/advanced_page.h"
#include "app/diversity_group.h"
#include "app/graphing_page.h"
#include "app/log_box.h"
#include "app/main_window.h"
#include "diversity/diversity_report.h"
#include "diversity/per_sample_report.h"
#include "plot/plot_geometry.h"
#include "plot/plot_window.h"
#include "tests/app/qt_test_support.h"

namespace tavo {
namespace {

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Presses Run and waits for the Run's thread to end.
void RunAndWait(MainWindow& window) {
  window.Actions()->RunButton()->click();
  ASSERT_TRUE(testing::WaitUntil([&] { return !window.RunWorking(); }));
}

// Presses "Plot Diversity" and waits for the analysis to end.
void PlotDiversityAndWait(MainWindow& window) {
  window.Graphing()->Diversity()->PlotButton()->click();
  ASSERT_TRUE(testing::WaitUntil([&] { return !window.DiversityWorking(); }));
}

bool Logged(const MainWindow& window, const std::string& line) {
  return window.Messages().Text().find(line + "\n") != std::string::npos;
}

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

  // 40 samples of 150 species: a few milliseconds per run with shuffled
  // individuals, so that thousands of runs take long enough to stop.
  static void WriteLargeSurvey(const char* name) {
    std::mt19937 draw(7);
    std::ofstream out(name);
    out << "Large survey\n150 40\n";
    for (int q = 0; q < 40; ++q) {
      for (int i = 0; i < 150; ++i) out << draw() % 6 << (i + 1 < 150 ? ' ' : '\n');
    }
  }

  // The large survey loaded and a Run of thousands of runs set up.
  static void LoadLongRun(MainWindow& window) {
    WriteLargeSurvey("large.prn");
    ASSERT_TRUE(window.LoadFile(QStringLiteral("large.prn")));
    window.Actions()->RunsBox()->setText(QStringLiteral("5000"));
    window.Actions()->ShuffleIndividualsBox()->click();
  }

  QTemporaryDir dir_;
  QString previous_;
};

TEST_F(RunFlow, LoadRunWritesTheReportsAndAdvancesTheSeed) {
  MainWindow window;
  window.show();
  ASSERT_TRUE(window.LoadFile(QStringLiteral("survey.prn")));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("survey.prn \u2014 tavo"));
  window.Actions()->RunsBox()->setText(QStringLiteral("3"));
  window.Actions()->SeedBox()->setText(QStringLiteral("12345"));
  RunAndWait(window);

  EXPECT_EQ(window.State(), LoadState::kRun);
  EXPECT_TRUE(QFileInfo::exists(QStringLiteral("temp0.out")));
  EXPECT_TRUE(QFileInfo::exists(QStringLiteral("temp0.sum")));
  const QString seed = window.Actions()->SeedBox()->text();
  EXPECT_NE(seed, QStringLiteral("12345"));
  EXPECT_EQ(window.Progress()->maximum(), 3);
  EXPECT_EQ(window.Progress()->value(), 3);
  const std::string& log = window.Messages().Text();
  EXPECT_NE(log.find("Starting run 0.\nRun == 0.\n"), std::string::npos);
  EXPECT_NE(log.find("Run using infile survey.prn complete.\n"), std::string::npos);
  EXPECT_EQ(window.LogView()->toPlainText(), ViewText(log));

  // The Run ends with the results display: every series in the legend,
  // named by its label and final value.
  EXPECT_EQ(window.ShownPlot(), kPlotResults);
  const PlotModel& plot = window.PlotArea()->GetPlot().Model();
  ASSERT_FALSE(plot.series.empty());
  EXPECT_EQ(plot.series.front().name.rfind("Sobs\t", 0), 0u);
  EXPECT_TRUE(plot.legendVisible);
  EXPECT_NE(log.find("Done plotting/printing results of run on survey.prn\n"), std::string::npos);

  // "Copy" puts the plot image on the clipboard and says so.
  window.CopyButton()->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), window.PlotArea()->size());
  EXPECT_NE(window.Messages().Text().find("Copied the plot ("), std::string::npos);

  // The legend box hides and shows the legend of the picture that stands.
  window.Graphing()->LegendBox()->click();
  EXPECT_FALSE(window.PlotArea()->GetPlot().Model().legendVisible);
  window.Graphing()->LegendBox()->click();
  EXPECT_TRUE(window.PlotArea()->GetPlot().Model().legendVisible);

  // Overlaid on the same output file, each Run is told apart by its number
  // in the session and the seed it started from, the one drawn before the
  // box was checked too, and by its line style; the Run continues from the
  // seed the box now shows.
  window.Graphing()->OverlayBox()->click();
  RunAndWait(window);
  EXPECT_NE(window.Actions()->SeedBox()->text(), seed);
  const PlotModel& overlaid = window.PlotArea()->GetPlot().Model();
  const auto sobs = [&](const std::string& tag) -> const PlotSeries* {
    for (const PlotSeries& s : overlaid.series)
      if (s.name.rfind("Sobs (" + tag + ")\t", 0) == 0) return &s;
    return nullptr;
  };
  const PlotSeries* first = sobs("#1, seed 12345");
  const PlotSeries* second = sobs("#2, seed " + seed.toStdString());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->style & style::kLineMask, style::kLineSolid);
  EXPECT_EQ(second->style & style::kLineMask, style::kLineDash);
  for (const PlotSeries& s : overlaid.series) EXPECT_NE(s.name.find(" (#"), std::string::npos);

  // A Run refused as it begins (the confirmation of "Shuffle only pooled"
  // cancelled) counted nothing: the bar still shows the last Run's count.
  const QString bar = window.Progress()->text();
  const QString next = window.Actions()->SeedBox()->text();
  window.Actions()->ShuffleSamplesBox()->click();
  window.Actions()->ShuffleIndividualsBox()->click();
  window.Advanced()->ShuffleOnlyPooledBox()->click();
  QString question;
  testing::AnswerNextMessageBox(&question, QMessageBox::Cancel);
  RunAndWait(window);
  EXPECT_TRUE(question.startsWith(QStringLiteral("You have selected Shuffle Only Pooled")));
  EXPECT_EQ(window.Progress()->text(), bar);
  EXPECT_EQ(window.Actions()->SeedBox()->text(), next);
}

// After a load, the data-set displays draw; the results display still
// needs a Run. Another load clears what was shown; a failed one keeps it.
TEST_F(RunFlow, GraphingButtonsDispatchByLoadStateAndALoadClearsThePlot) {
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

  RunAndWait(window);
  window.Graphing()->ShuffledSadButton()->click();
  EXPECT_EQ(window.ShownPlot(), kPlotSad);
  window.Graphing()->Box(CurveBox::kChao1)->click();
  EXPECT_EQ(window.ShownPlot(), kPlotResults);
  EXPECT_GT(window.Progress()->value(), 0);

  const int progress = window.Progress()->value();
  QString box;
  testing::AnswerNextMessageBox(&box);
  EXPECT_FALSE(window.LoadFile(QStringLiteral("missing.prn")));
  EXPECT_EQ(window.ShownPlot(), kPlotResults);
  EXPECT_EQ(window.Progress()->value(), progress);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("survey.prn \u2014 tavo"));

  ASSERT_TRUE(window.LoadFile(QStringLiteral("survey.prn")));
  EXPECT_EQ(window.ShownPlot(), kPlotNothing);
  const PlotModel& plot = window.PlotArea()->GetPlot().Model();
  EXPECT_TRUE(plot.series.empty());
  EXPECT_TRUE(plot.plotTitle.empty());
  EXPECT_FALSE(plot.legendVisible);
  EXPECT_EQ(window.Progress()->value(), 0);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("survey.prn \u2014 tavo"));
}

// Each damaged file a user may pick by mistake, loaded over a survey: the
// box names the file and gives the log's reason, and the survey stays
// loaded (its label, its title, its trace) and runnable.
TEST_F(RunFlow, AFailedLoadKeepsTheSurveyAndNamesTheFileInABox) {
  const struct {
    const char* name;
    const char* text;
  } kDamaged[] = {
      {"bad_line2.prn", "Title\nfour species\n1 2\n"},
      {"text_cell.csv", "sample,a,b\ns1,1,x\ns2,0,3\n"},
      {"empty.csv", ""},
      {"huge.prn", "Title\n2000000000 2000000000\n1 0\n"},
      {"short.prn", "Title\n4 5\n3 0 1 0\n1 2 0 0\n"},
      {"fraction.csv", "sample,a,b\ns1,1,0.5\ns2,2,1\n"},
  };
  MainWindow window;
  window.show();
  ASSERT_TRUE(window.LoadFile(QStringLiteral("survey.prn")));
  const QString loaded = window.Actions()->StatusLabel()->text();
  RunAndWait(window);
  const QByteArray trace = FileBytes(QStringLiteral("tavo.dbg"));
  const PlotKind shown = window.ShownPlot();
  for (const auto& damaged : kDamaged) {
    SCOPED_TRACE(damaged.name);
    std::ofstream(damaged.name) << damaged.text;
    const std::size_t logged = window.Messages().Lines().size();
    QString box;
    testing::AnswerNextMessageBox(&box);
    EXPECT_FALSE(window.LoadFile(QString::fromLatin1(damaged.name)));
    const std::vector<std::string>& lines = window.Messages().Lines();
    ASSERT_GT(lines.size(), logged);
    EXPECT_TRUE(box.startsWith(QStringLiteral("Can't load %1\n\n").arg(damaged.name)))
        << box.toStdString();
    EXPECT_TRUE(box.contains(QString::fromStdString(lines.back()))) << box.toStdString();
    EXPECT_EQ(window.Actions()->StatusLabel()->text(), loaded);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("survey.prn \u2014 tavo"));
    EXPECT_EQ(window.State(), LoadState::kRun);
    EXPECT_EQ(window.ShownPlot(), shown);
    EXPECT_EQ(FileBytes(QStringLiteral("tavo.dbg")), trace);
  }
  RunAndWait(window);
  EXPECT_TRUE(Logged(window, "Run using infile survey.prn complete."));
}

// A survey deep in folders (a path of 200 characters) is named in the
// titles by its file name, and the title fits the window's plot.
TEST_F(RunFlow, TitlesNameTheFileAndFitThePlot) {
  const QString name = QStringLiteral("alder_pond_and_beaver_dam_survey.prn");
  const qsizetype fill = std::max<qsizetype>(1, 200 - dir_.path().size() - 2 - name.size());
  const QString folder = dir_.path() + QLatin1Char('/') + QString(fill, QLatin1Char('f'));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QLatin1Char('/') + name;
  ASSERT_GE(path.size(), 200);
  ASSERT_TRUE(QFile::copy(QStringLiteral("survey.prn"), path));
  MainWindow window;
  window.show();
  ASSERT_TRUE(window.LoadFile(path));
  window.Graphing()->LegendOutsideBox()->click();
  window.Graphing()->RawSadButton()->click();
  const PlotModel& plot = window.PlotArea()->GetPlot().Model();
  EXPECT_EQ(plot.plotTitle, "Species-abundance distribution: " + name.toStdString());
  const PlotGeometry g =
      ComputeGeometry(plot, window.PlotArea()->width(), window.PlotArea()->height());
  EXPECT_EQ(g.title.text, plot.plotTitle);
  EXPECT_GE(g.title.box.left, g.plotRect.left);
  EXPECT_LE(g.title.box.right, window.PlotArea()->width());
  EXPECT_GE(g.title.box.top, 0);
}

// A long Run works off the window's thread: the window repaints meanwhile,
// the Run button turns into Stop, the other controls are locked, and Stop
// ends the Run after the run in progress without touching the reports of
// the last complete Run or the seed box.
TEST_F(RunFlow, LongRunCanBeStoppedAndLeavesThePreviousReports) {
  WriteLargeSurvey("large.prn");
  MainWindow window;
  window.show();
  ASSERT_TRUE(window.LoadFile(QStringLiteral("large.prn")));
  ActionsPage& a = *window.Actions();
  a.RunsBox()->setText(QStringLiteral("2"));
  RunAndWait(window);
  const QByteArray out = FileBytes(QStringLiteral("temp0.out"));
  const QByteArray sum = FileBytes(QStringLiteral("temp0.sum"));
  ASSERT_FALSE(out.isEmpty());
  const QString seed = a.SeedBox()->text();

  a.RunsBox()->setText(QStringLiteral("5000"));
  a.ShuffleSamplesBox()->click();
  a.ShuffleIndividualsBox()->click();
  a.RunButton()->click();
  ASSERT_TRUE(window.RunWorking());
  EXPECT_EQ(a.RunButton()->text(), QStringLiteral("&Stop"));
  EXPECT_TRUE(a.RunButton()->isEnabled());
  EXPECT_FALSE(a.LoadButton()->isEnabled());
  EXPECT_FALSE(a.RunsBox()->isEnabled());
  EXPECT_FALSE(window.Graphing()->DisplayResultsButton()->isEnabled());
  EXPECT_FALSE(window.Advanced()->ShuffleOnlyPooledBox()->isEnabled());
  ASSERT_TRUE(testing::WaitUntil([&] { return window.Progress()->value() >= 2; }));
  EXPECT_EQ(window.Progress()->maximum(), 5000);
  EXPECT_TRUE(window.Progress()->text().startsWith(QStringLiteral("run ")))
      << window.Progress()->text().toStdString();
  EXPECT_TRUE(window.Progress()->text().endsWith(QStringLiteral(" of 5000")))
      << window.Progress()->text().toStdString();
  // The window follows a resize and repaints its plot while the Run works.
  int paints = 0;
  testing::CountPaints counter(window.PlotArea(), &paints);
  const QSize plot = window.PlotArea()->size();
  window.resize(window.width() + 60, window.height() + 40);
  EXPECT_TRUE(testing::WaitUntil([&] { return paints > 0; }, 10000));
  EXPECT_GT(window.PlotArea()->width(), plot.width());
  EXPECT_EQ(window.PlotArea()->height(), plot.height() + 40);
  EXPECT_EQ(window.PlotArea()->GetPlot().Image().size(), window.PlotArea()->size());
  EXPECT_TRUE(window.RunWorking());

  a.RunButton()->click();  // the second click stops; it starts nothing
  ASSERT_TRUE(testing::WaitUntil([&] { return !window.RunWorking(); }));
  EXPECT_LT(window.Progress()->value(), 5000);
  EXPECT_EQ(FileBytes(QStringLiteral("temp0.out")), out);
  EXPECT_EQ(FileBytes(QStringLiteral("temp0.sum")), sum);
  EXPECT_EQ(a.SeedBox()->text(), seed);
  const std::string& log = window.Messages().Text();
  EXPECT_EQ(Occurrences(log, "Starting run 0."), 2u);
  EXPECT_EQ(Occurrences(log, "Run stopped: temp0.out and its summary were not written.\n"), 1u);
  EXPECT_EQ(window.State(), LoadState::kLoaded);

  // Everything is back as it was, the enabling rules included.
  EXPECT_EQ(a.RunButton()->text(), QStringLiteral("&Run"));
  EXPECT_TRUE(a.LoadButton()->isEnabled());
  EXPECT_TRUE(a.RunsBox()->isEnabled());
  EXPECT_TRUE(a.MethodRadio(ShuffleMethod::kRetainSampleSizes)->isEnabled());
  EXPECT_FALSE(a.PatchinessBox()->isEnabled());
}

// Closing during a Run asks; "No" lets it work on, "Yes" stops it and the
// window closes once the run in progress is done.
TEST_F(RunFlow, ClosingDuringARunAsksFirst) {
  MainWindow window;
  window.show();
  ASSERT_NO_FATAL_FAILURE(LoadLongRun(window));
  window.Actions()->RunButton()->click();
  ASSERT_TRUE(window.RunWorking());

  QString question;
  testing::AnswerNextMessageBox(&question, QMessageBox::No);
  window.close();
  EXPECT_EQ(question, QStringLiteral("A Run is working. Stop it and quit?"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.RunWorking());

  testing::AnswerNextMessageBox(&question, QMessageBox::Yes);
  window.close();
  ASSERT_TRUE(testing::WaitUntil([&] { return !window.isVisible(); }));
  EXPECT_FALSE(window.RunWorking());
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("temp0.out")));
}

struct GoldenJob {
  const char* name;
  const char* input;
  std::function<void(MainWindow&)> set;
  std::vector<const char*> files;
};

class WindowRunsAsTheBatchProgram : public RunFlow,
                                    public ::testing::WithParamInterface<GoldenJob> {};

// The window's Run writes the same bytes as tavo-cli's for the same job
// (the golden files are tavo-cli's outputs).
TEST_P(WindowRunsAsTheBatchProgram, WritesTheGoldenFiles) {
  const GoldenJob& job = GetParam();
  const QString inputs = QStringLiteral(TAVO_GOLDEN_DIR "/inputs/");
  ASSERT_TRUE(QFile::copy(inputs + QString::fromLatin1(job.input), QString::fromLatin1(job.input)));
  MainWindow window;
  window.show();
  ASSERT_TRUE(window.LoadFile(QString::fromLatin1(job.input)));
  job.set(window);
  QString confirmation;
  testing::AnswerNextMessageBox(&confirmation, QMessageBox::Ok);
  RunAndWait(window);
  ASSERT_EQ(window.State(), LoadState::kRun) << window.Messages().Text();
  const QString expected = QStringLiteral(TAVO_GOLDEN_DIR "/expected/%1/").arg(job.name);
  for (const char* file : job.files)
    EXPECT_EQ(FileBytes(QString::fromLatin1(file)), FileBytes(expected + QString::fromLatin1(file)))
        << file;
}

INSTANTIATE_TEST_SUITE_P(
    Golden, WindowRunsAsTheBatchProgram,
    ::testing::Values(GoldenJob{"meadow",
                                "meadow.prn",
                                [](MainWindow& w) {
                                  w.Actions()->RunsBox()->setText(QStringLiteral("10"));
                                  w.Actions()->SeedBox()->setText(QStringLiteral("5"));
                                  w.Actions()->OutputBox()->setText(QStringLiteral("meadow"));
                                  w.Actions()->ShuffleSamplesBox()->click();
                                  w.Advanced()->OtherFilesBox()->click();
                                },
                                {"meadow0.out", "meadow0.sum", "shuf.prn"}},
                      GoldenJob{"meadow_pooled",
                                "meadow.prn",
                                [](MainWindow& w) {
                                  w.Actions()->RunsBox()->setText(QStringLiteral("3"));
                                  w.Actions()->SeedBox()->setText(QStringLiteral("19"));
                                  w.Actions()->OutputBox()->setText(QStringLiteral("pooled"));
                                  w.Actions()->ShuffleSamplesBox()->click();
                                  w.Actions()->ShuffleIndividualsBox()->click();
                                  w.Actions()->MethodRadio(ShuffleMethod::kMakePatchy)->click();
                                  w.Actions()->PatchinessBox()->setText(QStringLiteral("0.2"));
                                  w.Advanced()->ShuffleOnlyPooledBox()->click();
                                },
                                {"pooled0.out", "pooled0.sum"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every box is checked before the Run starts; a refusal shows one message
// box, keeps every box as typed, runs nothing and writes nothing. An empty
// output name also leaves its line in the log.
TEST_F(RunFlow, BadEntriesRefuseTheRunInOneMessageAndChangeNothing) {
  struct Entry {
    QLineEdit* (ActionsPage::*box)() const;
    const char* text;
    const char* message;
  };
  const Entry entries[] = {
      {&ActionsPage::RunsBox, "99999999999",
       "# Runs: Please enter an integer between 1 and 2147483647."},
      {&ActionsPage::RunsBox, "0", "# Runs: Please enter an integer between 1 and 2147483647."},
      {&ActionsPage::SeedBox, "-5",
       "Random Seed: Please enter a whole number between 0 and 4294967295."},
      {&ActionsPage::OutputBox, "",
       "Output File: Please enter a file name of 1 to 256 characters."},
      {&ActionsPage::OutputBox, "missing/temp",
       "Output File: The folder %1/missing does not exist; please enter a name in a folder that "
       "does."},
  };
  MainWindow window;
  ASSERT_TRUE(window.LoadFile(QStringLiteral("survey.prn")));
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.text);
    ActionsPage& page = *window.Actions();
    page.SeedBox()->setText(QStringLiteral("12345"));
    page.RunsBox()->setText(QStringLiteral("3"));
    page.OutputBox()->setText(QStringLiteral("temp"));
    (page.*e.box)()->setText(QString::fromUtf8(e.text));
    QString message;
    testing::AnswerNextMessageBox(&message);
    RunAndWait(window);
    EXPECT_EQ(message, QString::fromUtf8(e.message).arg(QDir::currentPath()));
    EXPECT_EQ((page.*e.box)()->text(), QString::fromUtf8(e.text));
    if (page.SeedBox() != (page.*e.box)()) {
      EXPECT_EQ(page.SeedBox()->text(), "12345");
    }
    EXPECT_EQ(window.State(), LoadState::kLoaded);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("temp0.out")));
  }
  EXPECT_EQ(Occurrences(window.Messages().Text(), "Error: Must have output file name.\n"), 1u);
  EXPECT_EQ(Occurrences(window.Messages().Text(), "Starting run"), 0u);
}

// Before anything is drawn the plot is an empty frame with a hint, no
// axes of nothing, and Copy and Save... have nothing to give; a picture
// enables them, a load that clears it disables them again.
TEST_F(RunFlow, EmptyPlotShowsAHintAndCopySaveWaitForAPicture) {
  MainWindow window;
  window.show();
  testing::Settle();
  const Plot& plot = window.PlotArea()->GetPlot();
  EXPECT_FALSE(plot.Model().emptyHint.empty());
  const QImage image = plot.Image();
  const int frameLeft = plot.Model().Geometry().plotRect.left;
  ASSERT_GT(frameLeft, 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < frameLeft; ++x) {
      ASSERT_EQ(image.pixel(x, y), image.pixel(0, 0)) << "a tick label at " << x << "," << y;
    }
  }
  EXPECT_FALSE(window.CopyButton()->isEnabled());
  EXPECT_FALSE(window.SaveButton()->isEnabled());
  ASSERT_TRUE(window.LoadFile(QStringLiteral("survey.prn")));
  EXPECT_FALSE(window.CopyButton()->isEnabled());
  window.Graphing()->RawSadButton()->click();
  EXPECT_EQ(window.ShownPlot(), kPlotSad);
  EXPECT_TRUE(window.CopyButton()->isEnabled());
  EXPECT_TRUE(window.SaveButton()->isEnabled());
  EXPECT_TRUE(Logged(
      window,
      "Wrote " + QFileInfo(QStringLiteral("tavo_SAD.txt")).absoluteFilePath().toStdString()));
  ASSERT_TRUE(window.LoadFile(QStringLiteral("survey.prn")));
  EXPECT_FALSE(window.CopyButton()->isEnabled());
  EXPECT_FALSE(window.SaveButton()->isEnabled());
}

// The analysis works off the window's thread with every control locked,
// then logs the summary, writes the tables under the output name and
// draws; the tables are those of the library's own analysis with the same
// seed and options.
TEST_F(RunFlow, DiversityEntryPlotsWritesTheTablesAndLogsTheSummary) {
  MainWindow window;
  window.show();
  DiversityGroup& entry = *window.Graphing()->Diversity();
  ASSERT_TRUE(window.LoadFile(QStringLiteral("survey.prn")));
  window.Actions()->OutputBox()->setText(QStringLiteral("div"));
  window.Actions()->SeedBox()->setText(QStringLiteral("7"));
  entry.OrderBox(1)->setChecked(false);
  entry.EndpointBox()->setText(QStringLiteral("30"));
  entry.ReplicatesBox()->setText(QStringLiteral("40"));
  entry.CurveBox()->setCurrentIndex(2);  // sample completeness
  entry.PlotButton()->click();
  EXPECT_TRUE(window.DiversityWorking());
  EXPECT_EQ(entry.PlotButton()->text(), QStringLiteral("Stop"));
  EXPECT_FALSE(window.Actions()->RunButton()->isEnabled());
  ASSERT_TRUE(testing::WaitUntil([&] { return !window.DiversityWorking(); }));
  EXPECT_EQ(entry.PlotButton()->text(), QStringLiteral("Plot Diversity"));
  EXPECT_TRUE(window.Actions()->RunButton()->isEnabled());

  EXPECT_TRUE(Logged(window, "Computing diversity of survey.prn..."));
  EXPECT_TRUE(Logged(window, "  Individuals (n): 22"));
  EXPECT_TRUE(Logged(window, "  f1..f10: 0 1 0 1 1 0 0 0 0 0"));
  EXPECT_TRUE(Logged(window, "Done plotting diversity of survey.prn"));
  EXPECT_TRUE(Logged(
      window, "Wrote " +
                  QFileInfo(QStringLiteral("div_curves.csv")).absoluteFilePath().toStdString() +
                  ", div_asymptotic.csv"));
  EXPECT_EQ(window.ShownPlot(), kPlotDiversity);
  const PlotModel& plot = window.PlotArea()->GetPlot().Model();
  EXPECT_EQ(plot.yAxisTitle, "Sample coverage");
  EXPECT_EQ(plot.plotTitle, "Sample completeness: survey.prn");

  SurveyProfile profile;
  ASSERT_EQ(ProfileFromDataSet(window.Data(), DataKind::kAbundance, profile), ProfileCheck::kOk);
  DiversityOptions options;
  options.orders = {0, 2};
  options.endpoint = 30;
  options.replicates = 40;
  RandomGenerator rng;
  rng.SeedGenerator(7);
  const DiversityResult expected = AnalyseDiversity(profile, options, rng);
  EXPECT_EQ(FileBytes(QStringLiteral("div_curves.csv")).toStdString(), CurvesCsv(expected));
  EXPECT_EQ(FileBytes(QStringLiteral("div_asymptotic.csv")).toStdString(), AsymptoticCsv(expected));
  EXPECT_EQ(window.Actions()->SeedBox()->text(), QStringLiteral("7"));  // kept: same result again
}

// Every sample its own assemblage: the tables are the library's per-sample
// tables, and the picture has a legend row per sample for the order shown.
TEST_F(RunFlow, EverySampleDrawsEachSampleAndWritesTheirTables) {
  MainWindow window;
  window.show();
  DiversityGroup& entry = *window.Graphing()->Diversity();
  ASSERT_TRUE(window.LoadFile(QStringLiteral("survey.prn")));
  window.Actions()->OutputBox()->setText(QStringLiteral("each"));
  window.Actions()->SeedBox()->setText(QStringLiteral("3"));
  entry.ReplicatesBox()->setText(QStringLiteral("20"));
  EXPECT_FALSE(entry.ShownOrderBox()->isEnabled());
  entry.EverySampleBox()->setChecked(true);
  EXPECT_TRUE(entry.ShownOrderBox()->isEnabled());
  entry.ShownOrderBox()->setCurrentIndex(2);
  PlotDiversityAndWait(window);

  EXPECT_TRUE(Logged(window, "Computing the diversity of every sample of survey.prn..."));
  EXPECT_TRUE(Logged(window, "Done plotting the diversity of every sample of survey.prn"));
  EXPECT_EQ(window.Actions()->RunButton()->text(), QStringLiteral("&Run"));
  const PlotModel& plot = window.PlotArea()->GetPlot().Model();
  EXPECT_EQ(plot.plotTitle, "Diversity by sample size, Simpson (q = 2): survey.prn");
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < plot.series.size(); ++i)
    if (plot.HasLegendRow(i) && !plot.series[i].neutral) rows.push_back(plot.series[i].name);
  EXPECT_EQ(rows, (std::vector<std::string>{"1", "2", "3", "4", "5"}));

  DiversityOptions options;
  options.replicates = 20;
  const PerSampleDiversity expected =
      AnalysePerSample(SplitIntoAssemblages(window.Data()).usable, options, false, 3);
  EXPECT_EQ(FileBytes(QStringLiteral("each_curves.csv")).toStdString(),
            PerSampleCurvesCsv(expected));
  EXPECT_EQ(FileBytes(QStringLiteral("each_asymptotic.csv")).toStdString(),
            PerSampleAsymptoticCsv(expected));
}

struct StoppableAnalysis {
  const char* name;
  bool everySample;
  const char* progress;  // the bar's text as it starts
  const char* stopped;   // the log's line
};

class DiversityStop : public RunFlow, public ::testing::WithParamInterface<StoppableAnalysis> {};

// The button that started the analysis turns into Stop, the bar counts what
// is done, a close asks first, and Stop ends the analysis writing nothing.
TEST_P(DiversityStop, StopsWhereStartedAndAsksBeforeClosing) {
  const StoppableAnalysis& analysis = GetParam();
  WriteLargeSurvey("large.prn");
  MainWindow window;
  window.show();
  DiversityGroup& entry = *window.Graphing()->Diversity();
  ASSERT_TRUE(window.LoadFile(QStringLiteral("large.prn")));
  entry.EverySampleBox()->setChecked(analysis.everySample);
  entry.ReplicatesBox()->setText(QStringLiteral("100000"));
  entry.PlotButton()->click();
  ASSERT_TRUE(window.DiversityWorking());
  EXPECT_EQ(entry.PlotButton()->text(), QStringLiteral("Stop"));
  EXPECT_TRUE(entry.PlotButton()->isEnabled());
  EXPECT_FALSE(window.Actions()->RunButton()->isEnabled());
  EXPECT_TRUE(window.Progress()->text().startsWith(QString::fromLatin1(analysis.progress)))
      << window.Progress()->text().toStdString();

  QString question;
  testing::AnswerNextMessageBox(&question, QMessageBox::No);
  window.close();
  EXPECT_EQ(question, QStringLiteral("The diversity analysis is working. Stop it and quit?"));
  EXPECT_TRUE(window.isVisible());

  entry.PlotButton()->click();
  ASSERT_TRUE(testing::WaitUntil([&] { return !window.DiversityWorking(); }, 60000));
  EXPECT_TRUE(Logged(window, analysis.stopped));
  EXPECT_FALSE(QFile::exists(QStringLiteral("temp_curves.csv")));
  EXPECT_EQ(window.ShownPlot(), kPlotNothing);
  EXPECT_EQ(entry.PlotButton()->text(), QStringLiteral("Plot Diversity"));
  EXPECT_TRUE(window.Actions()->RunButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Analyses, DiversityStop,
    ::testing::Values(StoppableAnalysis{"Pooled", false, "replicate 0 of 100000",
                                        "Stopped the diversity analysis; no tables written."},
                      StoppableAnalysis{"EverySample", true, "sample 0 of 40",
                                        "Stopped the diversity of every sample; no tables "
                                        "written."}),
    [](const auto& info) { return std::string(info.param.name); });

// A comparison works as the other jobs do: its button turns into Stop, the
// bar counts its blocks of pairs, and a close asks first, naming it; "Yes"
// stops it mid-run (it would take minutes), writing nothing, and the
// window closes.
TEST_F(RunFlow, ClosingDuringAComparisonNamesIt) {
  WriteLargeSurvey("large.prn");
  MainWindow window;
  window.show();
  DiversityGroup& entry = *window.Graphing()->Diversity();
  ASSERT_TRUE(window.LoadFile(QStringLiteral("large.prn")));
  entry.ReplicatesBox()->setText(QStringLiteral("100000"));
  entry.CompareButton()->click();
  ASSERT_TRUE(window.ComparisonWorking());
  EXPECT_EQ(entry.CompareButton()->text(), QStringLiteral("Stop"));
  EXPECT_TRUE(entry.CompareButton()->isEnabled());
  EXPECT_FALSE(entry.PlotButton()->isEnabled());
  EXPECT_FALSE(window.Actions()->RunButton()->isEnabled());
  EXPECT_TRUE(window.Progress()->text().startsWith(QStringLiteral("block 0 of ")))
      << window.Progress()->text().toStdString();

  QString question;
  testing::AnswerNextMessageBox(&question, QMessageBox::No);
  window.close();
  EXPECT_EQ(question, QStringLiteral("The comparison is working. Stop it and quit?"));
  EXPECT_TRUE(window.isVisible());

  testing::AnswerNextMessageBox(&question, QMessageBox::Yes);
  window.close();
  ASSERT_TRUE(testing::WaitUntil([&] { return !window.isVisible(); }));
  EXPECT_FALSE(window.Working());
  EXPECT_TRUE(Logged(window, "Stopped the comparison; no files written."));
  EXPECT_FALSE(QFile::exists(QStringLiteral("temp_beta.csv")));
  EXPECT_EQ(window.ShownPlot(), kPlotNothing);
}

// Sends the mouse events of two clicks 90 ms apart, as a window system
// delivers them: the second press as a double click, or as a plain press.
void DoubleClick(QWidget* button, bool second_as_double_click) {
  const QPointF at = QRectF(button->rect()).center();
  const QPointF global = button->mapToGlobal(at);
  const auto send = [&](QEvent::Type type, quint64 ms) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
    event.setTimestamp(ms);
    QApplication::sendEvent(button, &event);
  };
  send(QEvent::MouseButtonPress, 100000);
  send(QEvent::MouseButtonRelease, 100040);
  send(second_as_double_click ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, 100090);
  send(QEvent::MouseButtonRelease, 100130);
}

// A double click on Run starts one Run and lets it finish.
TEST_F(RunFlow, DoubleClickOnRunStartsOneRunAndDoesNotStopIt) {
  WriteLargeSurvey("large.prn");
  for (const bool as_double_click : {true, false}) {
    MainWindow window;
    window.show();
    ASSERT_TRUE(window.LoadFile(QStringLiteral("large.prn")));
    window.Actions()->RunsBox()->setText(QStringLiteral("200"));
    window.Actions()->ShuffleSamplesBox()->click();
    DoubleClick(window.Actions()->RunButton(), as_double_click);
    ASSERT_TRUE(testing::WaitUntil([&] { return !window.RunWorking(); }));
    const std::string& log = window.Messages().Text();
    EXPECT_EQ(Occurrences(log, "Starting run 0."), 1u) << as_double_click;
    EXPECT_EQ(log.find("Run stopped"), std::string::npos) << as_double_click;
    EXPECT_EQ(window.State(), LoadState::kRun);
    EXPECT_EQ(window.Progress()->value(), 200);
  }
}

// A press on Stop whose release comes after the task ended (here: was
// stopped) starts nothing: the click does what the button showed when the
// mouse went down.
TEST_F(RunFlow, StopPressReleasedAfterTheTaskEndedStartsNothing) {
  MainWindow window;
  window.show();
  ASSERT_NO_FATAL_FAILURE(LoadLongRun(window));
  window.Graphing()->Diversity()->EverySampleBox()->setChecked(true);
  window.Graphing()->Diversity()->ReplicatesBox()->setText(QStringLiteral("100000"));
  struct Task {
    RunStopButton* button;
    std::function<bool()> working;
  };
  const Task tasks[] = {
      {window.Actions()->RunButton(), [&] { return window.RunWorking(); }},
      {window.Graphing()->Diversity()->PlotButton(), [&] { return window.DiversityWorking(); }}};
  for (const Task& task : tasks) {
    task.button->click();
    ASSERT_TRUE(task.working());
    QTest::mousePress(task.button, Qt::LeftButton);
    window.StopWork();  // the task ends while the mouse is down
    ASSERT_TRUE(testing::WaitUntil([&] { return !task.working(); }));
    ASSERT_FALSE(task.button->Stopping());
    QTest::mouseRelease(task.button, Qt::LeftButton);
    testing::Settle();
    EXPECT_FALSE(task.working()) << task.button->text().toStdString();
  }
  EXPECT_EQ(Occurrences(window.Messages().Text(), "Starting run 0."), 1u);
  EXPECT_EQ(Occurrences(window.Messages().Text(), "Computing the diversity of every sample"), 1u);
}

TEST_F(RunFlow, DiversityEntryRefusalsSayWhyAndComputeNothing) {
  std::ofstream("weights.vec") << "Weights\n2 2\n3 0.5\n4 0.5\n";
  MainWindow window;
  window.show();
  DiversityGroup& entry = *window.Graphing()->Diversity();
  entry.PlotButton()->click();
  EXPECT_TRUE(Logged(window, "Can't compute diversity."));

  ASSERT_TRUE(window.LoadFile(QStringLiteral("weights.vec")));
  const std::string bar = window.Progress()->text().toStdString();
  const bool barText = window.Progress()->isTextVisible();
  PlotDiversityAndWait(window);
  EXPECT_TRUE(Logged(window,
                     "Error: diversity needs counts; a vector file (.vec) holds "
                     "relative abundances."));
  EXPECT_FALSE(Logged(window, "Computing diversity of weights.vec..."));
  EXPECT_EQ(window.Progress()->text().toStdString(), bar);  // nothing was counted
  EXPECT_EQ(window.Progress()->isTextVisible(), barText);

  ASSERT_TRUE(window.LoadFile(QStringLiteral("survey.prn")));
  QString message;
  entry.ReplicatesBox()->setText(QStringLiteral("-1"));
  testing::AnswerNextMessageBox(&message);
  PlotDiversityAndWait(window);
  EXPECT_EQ(message, QStringLiteral("Replicates: Please enter an integer between 0 and 100000."));
  entry.ReplicatesBox()->setText(QStringLiteral("10"));
  for (int q = 0; q < 3; ++q) entry.OrderBox(q)->setChecked(false);
  testing::AnswerNextMessageBox(&message);
  PlotDiversityAndWait(window);
  EXPECT_EQ(message, QStringLiteral("Orders: please check at least one order."));

  entry.OrderBox(0)->setChecked(true);
  entry.EverySampleBox()->setChecked(true);
  entry.ShownOrderBox()->setCurrentIndex(1);
  testing::AnswerNextMessageBox(&message);
  PlotDiversityAndWait(window);
  EXPECT_EQ(message, QStringLiteral("Order shown: please check that order."));
  entry.DataBox()->setCurrentIndex(1);  // incidence
  testing::AnswerNextMessageBox(&message);
  PlotDiversityAndWait(window);
  EXPECT_EQ(message, QStringLiteral("Every sample: each sample is its own assemblage of abundance "
                                    "data; please choose Abundance."));

  EXPECT_EQ(window.ShownPlot(), kPlotNothing);
  EXPECT_FALSE(QFile::exists(QStringLiteral("temp_curves.csv")));
}

}  // namespace
}  // namespace tavo
