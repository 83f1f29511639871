// The accumulation job and its settings through the public API: the report
// texts are the golden files of the same tavo-cli jobs, for any number of
// threads, written or not; refusals and stops are statuses with the lines
// tavo logs.

#include "tavo/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "golden_job_test.h"
#include "tavo/load.h"
#include "tavo/settings.h"
#include "tests/support/full_disk.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// The ".out" header names the input as given: the job loads it by its bare
// name from a folder of its own, as the golden jobs did.
class RunJobTest : public GoldenJobTest {
 protected:
  static DataSet Load(const std::string& input) {
    fs::copy_file(kGolden / "inputs" / input, input);
    MessageLog log;
    std::optional<DataSet> data = LoadDataSet(input, {}, log);
    EXPECT_TRUE(data.has_value()) << log.Text();
    return data ? std::move(*data) : DataSet{};
  }

  static std::vector<std::string> FilesHere() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// run survey.prn --runs 5 --seed 7 --shuffle-samples --shuffle-individuals retain
RunSettings RetainReplace() {
  RunSettings s = DefaultRunSettings();
  s.Runs = 5;
  s.Seed = 7;
  s.ShufSamples = true;
  s.ShufInds = true;
  s.ShuffleOption = ShuffleMethod::kRetainSampleSizes;
  return s;
}

// run incidences.prn --runs 3 --seed 15 --shuffle-samples --separate-files --out sep
// --no-mm-fitted
RunSettings SeparateFiles() {
  RunSettings s = DefaultRunSettings();
  s.Runs = 3;
  s.Seed = 15;
  s.ShufSamples = true;
  s.SepOutfiles = true;
  s.OutputName = "sep";
  s.CalcMMFitted = false;
  return s;
}

// The words of a line as the reports lay them out, blank-separated.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST_F(RunJobTest, ReportsAreTheGoldenFilesForAnyThreadCount) {
  struct Case {
    const char* job;
    const char* input;
    RunSettings settings;
    std::uint32_t nextSeed;  // printed by tavo-cli as "seed: N"
  } const cases[] = {
      {"retain_replace", "survey.prn", RetainReplace(), 1928868485u},
      {"separate_files", "incidences.prn", SeparateFiles(), 1690543270u},
  };
  for (const Case& c : cases) {
    const DataSet data = Load(c.input);
    ASSERT_TRUE(Accepted(ValidateSettings(data, c.settings))) << c.job;
    for (const std::int32_t threads : {1, 3}) {
      SCOPED_TRACE(std::string(c.job) + ", threads " + std::to_string(threads));
      const AccumulationOutcome outcome = Accumulate({c.settings, threads}, InputOf(data));
      ASSERT_EQ(outcome.status, AccumulationStatus::kOk);
      EXPECT_TRUE(outcome.files.written.empty());
      EXPECT_EQ(outcome.nextSeed, c.nextSeed);
      const std::int32_t files = c.settings.SepOutfiles ? c.settings.Runs : 1;
      ASSERT_EQ(outcome.reports.size(), static_cast<std::size_t>(files));
      for (const BatchReport& report : outcome.reports) {
        EXPECT_EQ(report.outText, Expected(c.job, report.outName));
        EXPECT_EQ(report.sumText, Expected(c.job, report.sumName));
        // The tables are the texts' own values: the column line of the
        // ".out", a row per sample count, a summary row per labelled line.
        std::istringstream out(report.outText);
        std::string header, columns;
        std::getline(out, header);
        std::getline(out, columns);
        EXPECT_EQ(report.curve.columns, Words(columns));
        EXPECT_EQ(report.curve.rows.size(), static_cast<std::size_t>(data.QdMax));
        ASSERT_FALSE(report.summary.empty());
        EXPECT_EQ(report.summary.front().name, "Sobs");
        EXPECT_NE(report.sumText.find("\n" + report.summary.back().name + " "), std::string::npos);
      }
      for (const std::string& file : FilesHere())
        EXPECT_EQ(fs::path(file).extension(), ".prn") << "written: " << file;
    }
  }
}

// The same job writing its files: the files are the texts, and the debug
// trace is tavo-cli's tavo.dbg.
TEST_F(RunJobTest, WrittenFilesAndTraceAreTheGoldenOnes) {
  const DataSet data = Load("survey.prn");
  AccumulationOutput output;
  output.writeFiles = true;
  output.traceFile = kTraceFileName;
  std::string logged;
  Observer observer;
  observer.logged = [&logged](const std::string& piece) { logged += piece; };
  const AccumulationOutcome outcome =
      Accumulate({RetainReplace(), 0}, InputOf(data), output, observer);
  ASSERT_EQ(outcome.status, AccumulationStatus::kOk);
  EXPECT_EQ(outcome.files.written, (std::vector<std::string>{"temp0.out", "temp0.sum"}));
  for (const char* file : {"temp0.out", "temp0.sum", "tavo.dbg"})
    EXPECT_EQ(ReadFile(file), Expected("retain_replace", file)) << file;
  // The log from "Starting run 0." on is what tavo-cli printed after the load.
  const std::string printed = Expected("retain_replace", "stdout.txt");
  const std::string tail = printed.substr(printed.find("Starting run 0."));
  EXPECT_EQ(logged, tail.substr(0, tail.find("seed: ")));
  EXPECT_TRUE(outcome.files.notWritten.empty());
}

TEST_F(RunJobTest, RefusedSettingsNameTheRuleAndCarryTavosWords) {
  const DataSet data = Load("survey.prn");
  RunSettings cutoff = DefaultRunSettings();
  cutoff.RareInfreqCut = 3;
  RunSettings incidences = DefaultRunSettings();
  incidences.ShufInds = true;
  incidences.ShuffleOption = ShuffleMethod::kMakeSamplesIID;
  incidences.ShufIncOnly = true;
  struct Case {
    const char* job;
    RunSettings settings;
    SettingProblem first;
    const char* setting;  // as the Problem names it
    const char* value;
  } const cases[] = {
      {"refused_cutoff",
       cutoff,
       {Setting::kRareInfreqCut, SettingRule::kCutoffOutOfRange, 3.0},
       "RareInfreqCut",
       "3"},
      {"refused_incidences_only",
       incidences,
       {Setting::kShufIncOnly, SettingRule::kIncidencesOfAbundances, 1.0},
       "ShufIncOnly",
       "1"},
  };
  for (const Case& c : cases) {
    const SettingsCheck check = ValidateSettings(data, c.settings);
    ASSERT_FALSE(Accepted(check)) << c.job;
    EXPECT_EQ(check.problems.front(), c.first) << c.job;
    // tavo-cli printed the load's lines, then the problem's words.
    const std::string printed = Expected(c.job, "stdout.txt");
    const std::string words = ProblemText(check.problems.front());
    EXPECT_EQ(printed.substr(printed.find("Loaded input file survey.prn.\n") + 30), words + "\n")
        << c.job;

    const AccumulationOutcome outcome = Accumulate({c.settings, 0}, InputOf(data));
    EXPECT_EQ(outcome.status, AccumulationStatus::kRefused) << c.job;
    EXPECT_EQ(outcome.settingProblems, check.problems) << c.job;
    ASSERT_EQ(outcome.problems.size(), check.problems.size()) << c.job;
    EXPECT_EQ(outcome.problems.front().message, words) << c.job;
    EXPECT_EQ(outcome.problems.front().setting, c.setting) << c.job;
    EXPECT_EQ(outcome.problems.front().value, c.value) << c.job;
    std::string logged;
    for (const std::string& line : outcome.messages) logged += line + "\n";
    EXPECT_EQ(logged, words + "\n") << c.job;
    EXPECT_TRUE(outcome.reports.empty()) << c.job;
    EXPECT_FALSE(outcome.nextSeed.has_value()) << c.job;
  }
}

// Stopped in the middle of its runs: the file in progress is neither
// written nor reported, and every call of the observer came on the calling
// thread, though the pool walked the curves.
TEST_F(RunJobTest, StoppedJobKeepsTheFilesMadeAndObservesOnTheCallingThread) {
  const DataSet data = Load("incidences.prn");
  RunSettings settings = SeparateFiles();
  settings.SepOutfiles = false;
  settings.Runs = 6;
  const auto caller = std::this_thread::get_id();
  bool otherThread = false;
  std::int32_t asked = 0;
  std::vector<std::int64_t> progress;
  Observer observer;
  observer.progressed = [&](const Progress& p) {
    otherThread |= std::this_thread::get_id() != caller;
    EXPECT_EQ(p.unit, WorkUnit::kRun);
    EXPECT_EQ(p.total, 6);
    progress.push_back(p.done);
  };
  observer.stopRequested = [&] {
    otherThread |= std::this_thread::get_id() != caller;
    return ++asked == 3;
  };
  AccumulationOutput output;
  output.writeFiles = true;
  const AccumulationOutcome outcome = Accumulate({settings, 2}, InputOf(data), output, observer);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), 0);  // the batch begins
  EXPECT_TRUE(outcome.files.written.empty());
  EXPECT_EQ(outcome.status, AccumulationStatus::kStopped);
  EXPECT_FALSE(otherThread);
  EXPECT_TRUE(outcome.reports.empty());
  EXPECT_FALSE(outcome.nextSeed.has_value());
  EXPECT_EQ(outcome.messages.back(), "Run stopped: sep0.out and its summary were not written.");
  EXPECT_TRUE(FilesHere() == std::vector<std::string>{"incidences.prn"});
}

// A table file the job reads itself gives the reports of the same data set
// in memory; a file that does not load, or a selection of samples, is
// refused with the reason in the log.
TEST_F(RunJobTest, TableFileInputReadsTheWholeTable) {
  const DataSet data = Load("survey.prn");
  const AccumulationOutcome inMemory = Accumulate({RetainReplace(), 0}, InputOf(data));
  const AccumulationOutcome fromFile =
      Accumulate({RetainReplace(), 0}, InputFromFile("survey.prn"));
  ASSERT_EQ(fromFile.status, AccumulationStatus::kOk);
  ASSERT_EQ(fromFile.reports.size(), 1u);
  EXPECT_EQ(fromFile.reports[0].outText, inMemory.reports[0].outText);
  EXPECT_EQ(fromFile.nextSeed, inMemory.nextSeed);

  const AccumulationOutcome missing = Accumulate({RetainReplace(), 0}, InputFromFile("none.prn"));
  EXPECT_EQ(missing.status, AccumulationStatus::kRefused);
  EXPECT_TRUE(missing.problems.empty());
  EXPECT_FALSE(missing.messages.empty());

  SampleSelection firstTwo;
  firstTwo.kind = SampleSelection::Kind::kRange;
  firstTwo.first = 1;
  firstTwo.last = 2;
  const AccumulationOutcome shard = Accumulate({RetainReplace(), 0}, InputOf(data, firstTwo));
  EXPECT_EQ(shard.status, AccumulationStatus::kRefused);
  ASSERT_EQ(shard.problems.size(), 1u);
  EXPECT_EQ(shard.problems[0].setting, "samples");
  EXPECT_EQ(shard.messages, std::vector<std::string>{shard.problems[0].message});
  EXPECT_TRUE(shard.reports.empty());
}

// A trace that cannot be written is warned of by the job that finds it out;
// a job after it appending to the same trace, told so, does not warn again.
TEST_F(RunJobTest, TraceThatCannotBeWrittenIsWarnedOfOncePerTrace) {
  FullFolder folder(FullKind::kDevFull);
  TAVO_SKIP_WITHOUT(folder);
  folder.Fill();
  const DataSet data = Load("survey.prn");
  AccumulationOutput output;
  output.traceFile = folder.PathFor("tavo.dbg");
  output.appendTrace = true;
  const std::string warning =
      "Warning: could not write " + output.traceFile + "; the debug trace is incomplete.";
  for (const bool told : {false, true}) {
    output.traceFailureTold = told;
    const AccumulationOutcome outcome = Accumulate({RetainReplace(), 0}, InputOf(data), output);
    EXPECT_EQ(outcome.status, AccumulationStatus::kOk) << told;
    EXPECT_TRUE(outcome.traceFailed) << told;
    EXPECT_EQ(std::count(outcome.messages.begin(), outcome.messages.end(), warning), told ? 0 : 1)
        << told;
  }
}

}  // namespace
}  // namespace tavo
