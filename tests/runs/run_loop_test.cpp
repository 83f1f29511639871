// The accumulation Run (run_loop.h) as a front end makes it: the settings
// validated, the seed carried from Run to Run, the reports, "tavo.dbg" and
// "shuf.prn" in the working directory.

#include "runs/run_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/input_file.h"
#include "core/validation.h"
#include "random/sample_order.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"
#include "wording/seed_text.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// Six samples of eight species, with singletons, doubletons and an empty
// sample, so that every estimator has something to count.
constexpr const char* kSurvey =
    "Run loop survey\n"
    "8 6\n"
    "3 0 1 0 0 2 0 0\n"
    "0 1 0 4 0 0 1 0\n"
    "1 0 0 0 2 0 0 0\n"
    "0 0 0 0 0 0 0 0\n"
    "2 1 0 1 0 0 0 1\n"
    "5 0 2 0 1 0 0 0\n";

// The lines of the log that start with prefix, in order.
std::vector<std::string> LogLines(const MessageLog& log, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : log.Lines())
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

std::string HeaderSeed(const fs::path& out) {
  const std::string header = Lines(ReadFile(out)).at(0);
  const std::size_t at = header.find(",seed=") + 6;
  return header.substr(at, header.find(')', at) - at);
}

// What a Run works with, owned as a front end owns it: the data set, the
// log, the trace (re-created at the load), the generator and the tables.
struct Workbench {
  bool Load(const std::string& path) {
    std::optional<DataSet> loaded = LoadDataSet(path, {}, log);
    if (!loaded) return false;
    data = std::move(*loaded);
    debug.Open();
    return true;
  }

  DataSet data;
  MessageLog log;
  DebugFile debug;
  RandomGenerator random;
  RunResults results;
  RunStatistics stats;
  ShuffledTable lastShuffle;
  std::int32_t threads = 0;
  RunSettings settings;  // of the last Run, with the seed the next continues from
};

// Runs in a directory of its own: the reports, "tavo.dbg" and "shuf.prn"
// land in the working directory.
class RunLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = fs::current_path();
    fs::current_path(dir.Path());
    dir.Write("survey.prn", kSurvey);
  }
  void TearDown() override { fs::current_path(previous); }

  bool Load(Workbench& bench) { return bench.Load("survey.prn"); }
  // As a front end does: the seed box shows where the next Run continues.
  bool Run(Workbench& bench, const RunObserver& observer = {}) {
    const SettingsCheck check = ValidateSettings(bench.data, settings);
    EXPECT_TRUE(check.problems.empty());
    bench.settings = check.settings;
    bench.settings.Seed = ParseSeedText(seedText).value();
    last = RunAccumulation(bench.data, bench.settings,
                           {bench.log, bench.debug, bench.random, bench.threads},
                           {bench.results, bench.stats, bench.lastShuffle}, observer);
    if (last.nextSeed) {
      seedText = SeedText(*last.nextSeed);
      bench.settings.Seed = *last.nextSeed;
    }
    return last.ok;
  }

  TempDir dir;
  fs::path previous;
  RunSettings settings;
  std::string seedText = "0";
  RunOutcome last;
};

TEST_F(RunLoopTest, ThreeRunsInOneFile) {
  Workbench session;
  ASSERT_TRUE(Load(session));
  settings.Runs = 3;
  seedText = "12345";
  settings.ShufSamples = true;
  std::vector<std::int32_t> progress;
  RunObserver observer;
  observer.progress_range = [&](std::int32_t runs) { progress.push_back(-runs); };
  observer.progress_position = [&](std::int32_t position) { progress.push_back(position); };
  ASSERT_TRUE(Run(session, observer));

  EXPECT_EQ(LogLines(session.log, "Starting run"), std::vector<std::string>{"Starting run 0."});
  EXPECT_EQ(LogLines(session.log, "Run == "),
            (std::vector<std::string>{"Run == 0.", "Run == 1.", "Run == 2."}));
  EXPECT_EQ(LogLines(session.log, "Run using"),
            std::vector<std::string>{"Run using infile survey.prn complete."});
  EXPECT_EQ(progress, (std::vector<std::int32_t>{-3, 1, 2, 3}));
  EXPECT_TRUE(fs::exists("temp0.out"));
  EXPECT_TRUE(fs::exists("temp0.sum"));
  EXPECT_FALSE(fs::exists("temp1.out"));
  EXPECT_EQ(HeaderSeed("temp0.out"), "12345");
  EXPECT_EQ(seedText, std::to_string(session.random.GeneratorState()));
  EXPECT_EQ(session.settings.Seed, session.random.GeneratorState());
  EXPECT_TRUE(last.ok);
  EXPECT_EQ(session.results.R, 3);
}

// A stop asked for once run 0 is counted ends the Run before the next run
// starts: point by point at once, overlapped once run 1, already on its
// way, is walked. No report, the seed text as it was, one line in the log,
// and the tables no longer count as a complete Run.
// On one thread, or shuffling only pooled, a stop asked during run 0 ends
// the Run before run 1. With helpers, the runs
// already drawn ahead (at most one per slot of the pipeline) are walked and
// no other is drawn.
TEST_F(RunLoopTest, StopEndsTheRunAfterTheRunsInProgressAndWritesNothing) {
  for (const std::int32_t threads : {1, 3}) {
    for (const bool pooled : {false, true}) {
      Workbench session;
      session.threads = threads;
      ASSERT_TRUE(Load(session));
      settings.Runs = 50;
      seedText = "777";
      settings.ShufSamples = true;
      settings.ShufInds = pooled;
      settings.ShufOnlyPooled = pooled;
      std::int32_t done = 0;
      RunObserver observer;
      observer.progress_position = [&](std::int32_t position) { done = position; };
      observer.stop_requested = [&] { return done >= 1; };
      EXPECT_FALSE(Run(session, observer));
      const std::int32_t most = pooled || threads == 1 ? 1 : 1 + threads;
      EXPECT_GE(done, 1) << pooled << threads;
      EXPECT_LE(done, most) << pooled << threads;
      if (threads == 1) {
        EXPECT_EQ(done, most) << pooled;
      }
      EXPECT_EQ(LogLines(session.log, "Run == ").size(), static_cast<std::size_t>(done));
      EXPECT_EQ(
          LogLines(session.log, "Run stopped"),
          std::vector<std::string>{"Run stopped: temp0.out and its summary were not written."});
      EXPECT_FALSE(fs::exists("temp0.out"));
      EXPECT_FALSE(fs::exists("temp0.sum"));
      EXPECT_EQ(seedText, "777");
      EXPECT_TRUE(last.stopped);
    }
  }
}

// Each file's batch starts from the state the one before ended in; seeding
// a single run with the seed in file 1's header gives file 1's numbers.
TEST_F(RunLoopTest, SeparateFilesCarryTheSeedFromFileToFile) {
  Workbench session;
  ASSERT_TRUE(Load(session));
  settings.Runs = 3;
  seedText = "777";
  settings.ShufSamples = true;
  settings.SepOutfiles = true;
  ASSERT_TRUE(Run(session));

  EXPECT_EQ(LogLines(session.log, "Starting run"),
            (std::vector<std::string>{"Starting run 0.", "Starting run 1.", "Starting run 2."}));
  EXPECT_EQ(LogLines(session.log, "Run == "),
            (std::vector<std::string>{"Run == 0.", "Run == 0.", "Run == 0."}));
  for (const char* name : {"temp0.out", "temp1.out", "temp2.out", "temp0.sum", "temp2.sum"})
    EXPECT_TRUE(fs::exists(name)) << name;
  EXPECT_NE(ReadFile("temp2.sum").find("calculated over       1 runs"), std::string::npos);
  EXPECT_EQ(HeaderSeed("temp0.out"), "777");
  const std::string seed1 = HeaderSeed("temp1.out");
  EXPECT_NE(seed1, "777");
  EXPECT_NE(HeaderSeed("temp2.out"), seed1);
  EXPECT_NE(seedText, HeaderSeed("temp2.out"));

  const auto file1 = Lines(ReadFile("temp1.out"));
  Workbench again;
  ASSERT_TRUE(Load(again));
  settings.Runs = 1;
  seedText = seed1;
  settings.OutputName = "again";
  ASSERT_TRUE(Run(again));
  const auto replay = Lines(ReadFile("again0.out"));
  ASSERT_EQ(replay.size(), file1.size());
  // The shape parameters of a failed fit keep what the file before left in
  // them, so only the columns from the runs themselves are compared: Qd to
  // Chao2_BV, and Jack1 to Boot_BV.
  auto fromRuns = [](const std::string& row) { return row.substr(0, 110) + row.substr(180, 160); };
  for (std::size_t i = 2; i < replay.size(); ++i)
    EXPECT_EQ(fromRuns(replay[i]), fromRuns(file1[i]));
}

TEST_F(RunLoopTest, SecondRunContinuesFromTheAdvancedSeed) {
  Workbench session;
  ASSERT_TRUE(Load(session));
  settings.ShufSamples = true;
  settings.ShufInds = true;
  settings.Runs = 2;
  seedText = "0";
  ASSERT_TRUE(Run(session));
  const std::string first = ReadFile("temp0.out");
  const std::string advancedSeed = seedText;
  ASSERT_TRUE(Run(session));
  EXPECT_EQ(HeaderSeed("temp0.out"), advancedSeed);
  EXPECT_NE(ReadFile("temp0.out"), first);
  seedText = "0";
  ASSERT_TRUE(Run(session));
  EXPECT_EQ(ReadFile("temp0.out"), first);
}

TEST_F(RunLoopTest, UnwritableOutputFailsTheRunAndNamesTheFile) {
  Workbench session;
  ASSERT_TRUE(Load(session));
  settings.OutputName = "no_such_dir/temp";
  EXPECT_FALSE(Run(session));
  EXPECT_EQ(LogLines(session.log, "Error opening file"),
            std::vector<std::string>{"Error opening file 'no_such_dir/temp0.out' for writing."});
  EXPECT_TRUE(LogLines(session.log, "Run using").empty());
  EXPECT_FALSE(last.ok);
  EXPECT_FALSE(last.stopped);
}

// A summary that cannot be written fails the Run, after the ".out" file.
TEST_F(RunLoopTest, UnwritableSummaryFailsTheRun) {
  Workbench session;
  ASSERT_TRUE(Load(session));
  fs::create_directories("temp0.sum/taken");
  EXPECT_FALSE(Run(session));
  EXPECT_EQ(LogLines(session.log, "Error writing file"),
            std::vector<std::string>{"Error writing file 'temp0.sum'."});
  EXPECT_TRUE(fs::exists("temp0.out"));
  EXPECT_TRUE(fs::is_directory("temp0.sum/taken"));
  EXPECT_FALSE(last.ok);
  EXPECT_FALSE(last.stopped);
}

// Files of a Run on a disk without room. The reports are put in place by a
// rename, which replaces a link to /dev/full instead of writing through it,
// so they are tested on the tmpfs only.
class RunWriteFailure : public RunLoopTest, public ::testing::WithParamInterface<FullKind> {};

TEST_P(RunWriteFailure, ReportsFailTheRunAndAreNamed) {
  if (GetParam() == FullKind::kDevFull) GTEST_SKIP() << "a rename replaces the link";
  FullFolder folder(GetParam());
  TAVO_SKIP_WITHOUT(folder);
  folder.Fill();
  Workbench session;
  ASSERT_TRUE(Load(session));
  const std::string out = (folder.Path() / "temp0.out").string();
  settings.OutputName = (folder.Path() / "temp").string();
  EXPECT_FALSE(Run(session));
  EXPECT_EQ(LogLines(session.log, "Error writing file"),
            std::vector<std::string>{"Error writing file '" + out + "'."});
  EXPECT_EQ(session.log.UnwrittenFiles(), std::vector<std::string>{out});
}

// The trace of the fits is only warned of, once for the whole Run.
TEST_P(RunWriteFailure, DebugFileIsWarnedOfOnceAndTheRunSucceeds) {
  FullFolder folder(GetParam());
  TAVO_SKIP_WITHOUT(folder);
  folder.Fill();
  const std::string dbg = folder.PathFor("tavo.dbg");
  Workbench session;
  session.debug = DebugFile(dbg);  // opened by the load
  ASSERT_TRUE(Load(session));
  settings.Runs = 3;
  settings.SepOutfiles = true;
  EXPECT_TRUE(Run(session));
  EXPECT_EQ(LogLines(session.log, "Warning"),
            std::vector<std::string>{"Warning: could not write " + dbg +
                                     "; the debug trace is incomplete."});
  EXPECT_TRUE(session.log.UnwrittenFiles().empty());
  EXPECT_TRUE(fs::exists("temp2.sum"));
}

INSTANTIATE_TEST_SUITE_P(Places, RunWriteFailure,
                         ::testing::Values(FullKind::kTmpfs, FullKind::kDevFull), FullKindName);

// "shuf.prn" goes to the working folder; here it leads to /dev/full. The
// Run succeeds and the file is listed as not written.
TEST_F(RunLoopTest, ShuffledDumpThatCannotBeWrittenIsListed) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "/dev/full is not there";
  fs::create_symlink("/dev/full", "shuf.prn");
  Workbench session;
  ASSERT_TRUE(Load(session));
  settings.SaveOtherFiles = true;
  EXPECT_TRUE(Run(session));
  EXPECT_EQ(LogLines(session.log, "Warning"),
            std::vector<std::string>{
                "Warning: could not write shuf.prn; the shuffled table is not saved."});
  EXPECT_EQ(session.log.UnwrittenFiles(), std::vector<std::string>{"shuf.prn"});
}

// The sample-order shuffle alone draws one permutation of all samples per
// run; under "Shuffle only pooled" one permutation of the pooled samples at
// every point of the curve.
TEST_F(RunLoopTest, SampleOrderShufflesDrawOnePermutationPerRunOrPerPoint) {
  for (const bool onlyPooled : {false, true}) {
    Workbench session;
    ASSERT_TRUE(Load(session));
    settings.ShufSamples = true;
    settings.Runs = 2;
    seedText = "99";
    settings.ShufOnlyPooled = onlyPooled;
    ASSERT_TRUE(Run(session));
    RandomGenerator expected;
    expected.SeedGenerator(99);
    for (int r = 0; r < 2; ++r) {
      if (!onlyPooled) RandomPermutation(expected, 6);
      for (int k = 0; onlyPooled && k < 6; ++k) RandomPermutation(expected, k + 1);
    }
    EXPECT_EQ(seedText, std::to_string(expected.GeneratorState())) << onlyPooled;
  }
}

TEST_F(RunLoopTest, WithoutShufflingTheCurvePoolsSamplesInFileOrder) {
  Workbench session;
  ASSERT_TRUE(Load(session));
  ASSERT_TRUE(Run(session));
  const double sobs[] = {3, 6, 7, 7, 8, 8};
  const double inds[] = {6, 12, 15, 15, 20, 28};
  for (int q = 0; q < 6; ++q) {
    EXPECT_EQ(session.stats.CountMean[q].Sobs, sobs[q]) << q;
    EXPECT_EQ(session.stats.CountMean[q].Inds, inds[q]) << q;
  }
  EXPECT_EQ(session.stats.CountMean[3].Sqd, 0.0);
}

// Without any shuffle, "Shuffle only pooled" walks the same curve point by
// point that the usual mode walks on its second thread.
TEST_F(RunLoopTest, BothWaysOfWalkingGiveTheSameCurve) {
  RunStatistics walked[2];
  for (const bool onlyPooled : {false, true}) {
    Workbench session;
    ASSERT_TRUE(Load(session));
    settings.Runs = 2;
    settings.ShufOnlyPooled = onlyPooled;
    ASSERT_TRUE(Run(session));
    walked[onlyPooled] = session.stats;
  }
  for (std::size_t q = 0; q < 6; ++q) {
    EXPECT_EQ(walked[0].CountMean[q].Sobs, walked[1].CountMean[q].Sobs) << q;
    EXPECT_EQ(walked[0].CountMean[q].Freq, walked[1].CountMean[q].Freq) << q;
    for (const auto& slot : kEstimateSlots)
      EXPECT_EQ(walked[0].Mean[q].*slot.member, walked[1].Mean[q].*slot.member) << slot.name;
  }
}

struct ShuffleCase {
  const char* name;
  bool samples, individuals, onlyPooled;
};

// Every combination of the three shuffle switches makes a whole Run, and the
// same seed, settings and data give the same files, byte for byte, on 1, 2
// or 3 threads.
TEST_F(RunLoopTest, EveryShuffleCombinationRunsAndRepeatsByteForByte) {
  const ShuffleCase cases[] = {
      {"none", false, false, false},
      {"samples", true, false, false},
      {"individuals", false, true, false},
      {"both", true, true, false},
      {"pooled", false, false, true},
      {"samples pooled", true, false, true},
      {"individuals pooled", false, true, true},
      {"all three", true, true, true},
  };
  for (const auto& c : cases) {
    std::string files[3];
    for (std::int32_t threads = 1; threads <= 3; ++threads) {
      Workbench session;
      session.threads = threads;
      ASSERT_TRUE(Load(session));
      settings.ShufSamples = c.samples;
      settings.ShufInds = c.individuals;
      settings.NoReplace = true;
      settings.Runs = 3;
      seedText = "2024";
      settings.ShufOnlyPooled = c.onlyPooled;
      settings.SaveOtherFiles = true;
      ASSERT_TRUE(Run(session)) << c.name;
      session.debug.Close();
      files[threads - 1] = ReadFile("temp0.out") + ReadFile("temp0.sum") + ReadFile("tavo.dbg") +
                           ReadFile("shuf.prn");
      EXPECT_EQ(Lines(ReadFile("temp0.out")).size(), 8u) << c.name;
    }
    EXPECT_EQ(files[0], files[1]) << c.name << ", 2 threads";
    EXPECT_EQ(files[0], files[2]) << c.name << ", 3 threads";
  }
}

// Each run's lines come in run order, its shuffle's right after its number,
// whether the shuffle is made before the walk (patchy) or by the thread that
// walks it (retaining sizes), and whatever the number of threads.
TEST_F(RunLoopTest, EachRunsShuffleIsLoggedAfterItsNumberInRunOrder) {
  for (const ShuffleMethod method :
       {ShuffleMethod::kRetainSampleSizes, ShuffleMethod::kMakePatchy}) {
    std::string first;
    for (const std::int32_t threads : {1, 3}) {
      Workbench session;
      session.threads = threads;
      ASSERT_TRUE(Load(session));
      settings.ShufInds = true;
      settings.ShuffleOption = method;
      settings.Patchiness = 0.5;
      settings.NoReplace = true;
      settings.Runs = 12;
      seedText = "31";
      ASSERT_TRUE(Run(session)) << static_cast<int>(method);
      const std::vector<std::string>& lines = session.log.Lines();
      std::int32_t next = 0;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("Run == ", 0) != 0) continue;
        EXPECT_EQ(lines[i], "Run == " + std::to_string(next++) + ".");
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines[i + 1].rfind("....shuffling: making quadrats", 0), 0u) << lines[i + 1];
      }
      EXPECT_EQ(next, 12);
      if (first.empty())
        first = session.log.Text();
      else
        EXPECT_EQ(session.log.Text(), first) << static_cast<int>(method);
    }
  }
}

// A vector data set has sample sizes and abundances only: its individuals
// are always shuffled, and "Shuffle sample order" permutes the sizes.
TEST_F(RunLoopTest, VectorDataSetRetainsItsSampleSizes) {
  dir.Write("sizes.vec", "Sizes and abundances\n4 3\n 10 0.4\n 20 0.3\n 30 0.2\n    0.1\n");
  Workbench session;
  ASSERT_TRUE(session.Load("sizes.vec"));
  settings.ShufInds = true;
  settings.ShufSamples = true;
  settings.Runs = 5;
  ASSERT_TRUE(Run(session));
  EXPECT_EQ(session.stats.CountMean[2].Inds, 60.0);
  EXPECT_EQ(session.stats.CountVar[2].Inds, 0.0);
  for (int r = 0; r < 5; ++r) {
    const double first = session.results.Counts[r][0].Inds;
    EXPECT_TRUE(first == 10 || first == 20 || first == 30) << first;
  }
  EXPECT_EQ(Lines(ReadFile("temp0.out")).size(), 5u);
}

TEST_F(RunLoopTest, OneSampleDataSet) {
  dir.Write("one.prn", "One sample\n3 1\n2 0 1\n");
  Workbench session;
  ASSERT_TRUE(session.Load("one.prn"));
  settings.ShufInds = true;
  ASSERT_TRUE(Run(session));
  const auto lines = Lines(ReadFile("temp0.out"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find("   100.000"), std::string::npos);  // QPClose in the only row
}

}  // namespace
}  // namespace tavo
