/*
 * Runs the graphing commands directly on a WindowState, with no window, and checks what each
 * leaves behind: log text, plot kind, plot model and the SAD file. A command takes its data from
 * the session and draws through a PlotTarget, so the tests read results from the fixture's own
 * members after the call. The order of calls matters: a data set must be adopted before anything
 * can be drawn, a run noted before the shuffled SAD, and result tables allocated before the
 * results.
 */
#include "app/graphing_commands.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "plot/plot_export.h"
#include "runs/result_tables.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

// Five species of 15 individuals (abundances 0, 1, 1, 3, 10) in four
// samples; the pairs of the first two share three samples.
struct GraphingCommands : ::testing::Test {
  GraphingCommands() {
    DataSet g;
    g.SpMax = 5;
    g.QdMax = 4;
    g.Matrix = {{0, 1, 0, 1, 5}, {0, 0, 1, 2, 4}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}};
    // Each value is a column total of Matrix over the 15 individuals; the last species has 5 + 4 +
    // 1 + 0 = 10. The two must be changed together, along with TotalInds and SobsTotal, which is 4
    // because the first species has no individuals.
    g.RelAbund = {0, 1 / 15.0, 1 / 15.0, 3 / 15.0, 10 / 15.0};
    g.TotalInds = 15;
    g.SobsTotal = 4;
    g.InputPath = "five.prn";
    session.Adopt(std::move(g));
    // Differs from the raw abundances on purpose (one species of 2 in place of two of 1), so a
    // test can tell from the first table row which distribution was written.
    session.lastShuffle.relAbund = {0, 0, 2 / 15.0, 3 / 15.0, 10 / 15.0};
    session.lastShuffle.totalInds = 15;
    sad_path = QDir(dir.path()).filePath("tavo_SAD.txt").toStdString();
  }
  // As after a Run that reached its end.
  void RunDone() {
    AccumulationOutcome done;
    done.statistics = session.stats;
    done.lastShuffle = session.lastShuffle;
    session.NoteRun(std::move(done));
  }
  // Built afresh for each call, so a test that changes options.LogBase affects the next command.
  PlotTarget Target() { return {plot, kind, options}; }
  bool SadFileExists() const { return QFile::exists(QString::fromStdString(sad_path)); }

  QTemporaryDir dir;
  std::string sad_path;
  WindowState session;
  GraphingOptions options;
  Plot plot{kDefaultPlotWidth, kDefaultPlotHeight};
  PlotKind kind = kPlotNothing;
};

TEST_F(GraphingCommands, RawSadWritesTheTablesThenDrawsThem) {
  EXPECT_TRUE(OnRawSad(session, Target(), sad_path));
  EXPECT_EQ(session.log.Text(), "Wrote " + sad_path + "\n");
  EXPECT_EQ(kind, kPlotSad);
  EXPECT_EQ(plot.Model().plotTitle, "Species-abundance distribution: five.prn");
  const std::vector<std::string> lines = Lines(ReadFile(sad_path));
  ASSERT_EQ(lines.size(), 4u + 6u);
  EXPECT_EQ(lines[0], "log base:    2.000000");
  EXPECT_EQ(lines[4].substr(0, 10), "1.00\t2.00\t");
  for (int i = 7; i < 10; ++i) EXPECT_EQ(lines[i].substr(0, 4), "\t\t\t\t") << i;
  EXPECT_EQ(lines[9].substr(4, 11), "16.00\t0.00\t");

  RunDone();
  EXPECT_TRUE(OnShuffledSad(session, Target(), sad_path));
  EXPECT_EQ(plot.Model().plotTitle, "Species abundance distribution (last shuffle): five.prn");
  // The same path now holds the shuffled table: abundance 2, one species.
  EXPECT_EQ(Lines(ReadFile(sad_path))[4].substr(0, 10), "2.00\t1.00\t");
}

// Each command logs the first line of its message (the log shows first
// lines only) and neither draws nor writes.
TEST_F(GraphingCommands, RefuseEarlyStatesAndMeaninglessBases) {
  // A copy taken before Clear, so that the same data can be adopted again for the refusals that
  // need a loaded data set but no run.
  const DataSet loaded = session.Data();
  session.Clear();
  OnRawSad(session, Target(), sad_path);
  OnJaccard(true, session, Target());
  OnJaccard(false, session, Target());
  session.Adopt(loaded);
  OnShuffledSad(session, Target(), sad_path);
  OnDisplayResults(session, Target(), "");
  for (const char* base : {"1", "0.5", "abc", "-2"}) {
    options.LogBase = base;
    OnRawSad(session, Target(), sad_path);
  }
  // A valid base, yet far too fine: ln 10 / ln 1.000001 is about 2.3 million classes for the
  // largest abundance, 10.
  options.LogBase = "1.000001";
  EXPECT_FALSE(OnRawSad(session, Target(), sad_path));
  const std::string refused =
      "Can't plot Raw Species Abundance Distribution.\n"
      "Log base must be a number greater than 1.\n";
  EXPECT_EQ(session.log.Text(),
            "Can't plot Raw Species Abundance Distribution.\n"
            "Can't plot Incidence-based Jaccard Distribution.\n"
            "Can't plot Abundance-based Jaccard Distribution.\n"
            "Can't plot Shuffled Species Abundance Distribution.\n"
            "Can't plot results.\n" +
                refused + refused + refused + refused +
                "Can't plot Raw Species Abundance Distribution.\n"
                "Log base 1.000001 makes more than 10000 abundance classes.\n");
  EXPECT_EQ(kind, kPlotNothing);
  EXPECT_TRUE(plot.Model().series.empty());
  EXPECT_FALSE(SadFileExists());

  options.LogBase = "1.001";  // about 2300 classes: still drawn
  EXPECT_TRUE(OnRawSad(session, Target(), sad_path));
}

// The file is named once, listed as not written, and the plot still drawn:
// in a missing folder, and on a full disk (the tmpfs only: the file is put
// in place by a rename, which would replace a link to /dev/full).
TEST_F(GraphingCommands, AnUnwritableSadFileIsReportedAndThePlotStillDrawn) {
  FullFolder full(FullKind::kTmpfs);
  full.Fill();
  const std::string onFullDisk = full.PathFor("tavo_SAD.txt");
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {"/no/such/dir/tavo_SAD.txt",
       "Error opening file '/no/such/dir/tavo_SAD.txt' for writing.\n"},
      {onFullDisk, "Error writing file '" + onFullDisk + "'.\n"},
  };
  for (const auto& c : cases) {
    if (c.path == onFullDisk && !full.SkipReason().empty()) continue;  // no tmpfs here
    // A new session and plot for each case keep one case's message, unwritten file and series out
    // of the next one's checks.
    WindowState fresh;
    fresh.Adopt(session.Data());
    Plot drawn{470, 535};
    OnRawSad(fresh, {drawn, kind, options}, c.path);
    EXPECT_EQ(fresh.log.Text(), c.message);
    EXPECT_EQ(fresh.log.UnwrittenFiles(), std::vector<std::string>{c.path});
    EXPECT_EQ(drawn.Model().series.size(), 6u);
  }
}

TEST_F(GraphingCommands, JaccardNeedsASampleBySpeciesTable) {
  EXPECT_TRUE(OnJaccard(true, session, Target()));
  EXPECT_EQ(kind, kPlotJaccard);
  DataSet vector = session.Data();
  vector.IsVectorInput = true;
  vector.Matrix.clear();
  session.Adopt(std::move(vector));
  // The first call set this to kPlotJaccard; without the reset the last check could not show that
  // the refused call left it alone.
  kind = kPlotNothing;
  EXPECT_FALSE(OnJaccard(false, session, Target()));
  EXPECT_EQ(session.log.Text(),
            "Can't plot Abundance-based Jaccard Distribution.\n"
            "A vector input file has no sample-by-species table.\n");
  EXPECT_EQ(kind, kPlotNothing);
}

TEST_F(GraphingCommands, ResultsNeedTablesOfTheDataSet) {
  RunDone();
  OnDisplayResults(session, Target(), "");
  EXPECT_EQ(session.log.Text(),
            "Can't plot results.\nThe result tables hold no run of this data set.\n");
  EXPECT_EQ(kind, kPlotNothing);

  MessageLog log;
  RunResults results;
  // The run was already noted above, so these tables are what turns the earlier refusal into a
  // plot. Allocation reports to its own log, which keeps the session's text to the command's
  // messages.
  ASSERT_TRUE(AllocateResults(results, session.stats, 1, 4, 3, 3, log));
  const std::size_t before = session.log.Text().size();
  OnDisplayResults(session, Target(), "");
  EXPECT_EQ(kind, kPlotResults);
  EXPECT_EQ(session.log.Text().substr(before),
            "Done plotting/printing results of run on five.prn\n");
}

}  // namespace
}  // namespace tavo
