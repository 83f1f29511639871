// tavo::Compare as a caller sees it: it stops at the block after a stop
// request and writes nothing then, its bytes do not depend on the observer
// or the threads, and a refusal names the option at fault.

#include "tavo/compare.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tavo/load.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

// A survey of `samples` plots over 40 species, every plot holding a few of
// them in counts that differ from plot to plot.
DataSet Survey(std::size_t samples) {
  constexpr std::size_t kSpecies = 40;
  std::vector<std::int64_t> cells;
  CountsNames names;
  for (std::size_t q = 0; q < samples; ++q) {
    names.samples.push_back("plot" + std::to_string(q + 1));
    for (std::size_t i = 0; i < kSpecies; ++i)
      cells.push_back(static_cast<std::int64_t>((q * 7 + i * i * 3 + q * i) % 11 % 6));
  }
  return DataSetFromCounts(cells, samples, kSpecies, names).data;
}

// Every progress call, and a stop asked once `stopAt` blocks are done.
struct Listener {
  std::int64_t stopAt = -1;
  std::vector<Progress> calls;

  Observer Watching() {
    Observer o;
    o.progressed = [this](const Progress& p) { calls.push_back(p); };
    o.stopRequested = [this] {
      return stopAt >= 0 && static_cast<std::int64_t>(calls.size()) >= stopAt;
    };
    return o;
  }
};

CompareOptions OnOneThread(std::optional<int> replicates) {
  CompareOptions options;
  options.replicates = replicates;
  options.seed = 11;
  options.threads = 1;
  return options;
}

bool Empty(const std::filesystem::path& dir) {
  return std::filesystem::directory_iterator(dir) == std::filesystem::directory_iterator();
}

TEST(CompareJob, CountsEveryBlockAndEndsWithTheLast) {
  const DataSet survey = Survey(12);
  Listener listener;
  const CompareOutcome outcome =
      Compare(OnOneThread(20), InputOf(survey), CompareValues(), listener.Watching());
  ASSERT_EQ(outcome.status, CompareStatus::kOk);
  // 12 assemblages, 20 replicates in one block: 12 draws and 11 rows of
  // pairs, 2 tiles, 20 replicates of all together.
  ASSERT_EQ(listener.calls.size(), 12u + 11u + 2u + 20u);
  for (std::size_t c = 0; c < listener.calls.size(); ++c) {
    EXPECT_EQ(listener.calls[c].unit, WorkUnit::kPairBlock);
    EXPECT_EQ(listener.calls[c].done, static_cast<std::int64_t>(c + 1));
    EXPECT_EQ(listener.calls[c].total, 45);
  }
}

struct StopCase {
  const char* name;
  std::size_t samples;
  std::optional<int> replicates;
  std::int64_t stopAt;  // blocks done when the stop is asked
};

class CompareStop : public ::testing::TestWithParam<StopCase> {};

// Heard at the next block: no block more is counted, and nothing written.
TEST_P(CompareStop, EndsAtTheNextBlockWritingNothing) {
  const StopCase& c = GetParam();
  const DataSet survey = Survey(c.samples);
  TempDir dir;
  Listener listener;
  listener.stopAt = c.stopAt;
  const CompareOutcome outcome =
      Compare(OnOneThread(c.replicates), InputOf(survey),
              CompareFiles((dir.Path() / "stopped").string()), listener.Watching());
  EXPECT_EQ(outcome.status, CompareStatus::kStopped);
  EXPECT_EQ(static_cast<std::int64_t>(listener.calls.size()), c.stopAt);
  EXPECT_TRUE(outcome.result.names.empty());
  EXPECT_TRUE(outcome.table.empty());
  EXPECT_TRUE(outcome.files.written.empty());
  EXPECT_TRUE(Empty(dir.Path()));
}

INSTANTIATE_TEST_SUITE_P(Blocks, CompareStop,
                         ::testing::Values(StopCase{"AmongTheDraws", 12, 20, 5},
                                           StopCase{"AmongThePairsOfTheBootstrap", 12, 20, 15},
                                           StopCase{"AmongTheReplicatesOfAllTogether", 12, 20, 30},
                                           StopCase{"AtTheLastBlock", 12, 20, 45},
                                           StopCase{"AmongTheTilesOfManyAssemblages", 120,
                                                    std::nullopt, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same bytes heard or not, on one thread or three, in memory or on disk.
TEST(CompareJob, BytesDoNotDependOnTheObserverOrTheThreads) {
  const DataSet survey = Survey(30);
  Listener listener;
  const CompareOutcome heard =
      Compare(OnOneThread(30), InputOf(survey), CompareValues(), listener.Watching());
  ASSERT_EQ(heard.status, CompareStatus::kOk);
  CompareOptions three = OnOneThread(30);
  three.threads = 3;
  TempDir dir;
  const std::string base = (dir.Path() / "three").string();
  Listener others;
  const CompareOutcome onThree =
      Compare(three, InputOf(survey), CompareFiles(base), others.Watching());
  ASSERT_EQ(onThree.status, CompareStatus::kOk);
  EXPECT_EQ(heard.table, onThree.table);
  EXPECT_EQ(heard.summary, onThree.summary);
  EXPECT_EQ(ReadFile(base + "_beta.csv"), heard.table);
  EXPECT_EQ(onThree.files.written,
            (std::vector<std::string>{base + "_beta.csv", base + "_morisita_horn.dist.tsv"}));
  // With helpers only the job's thread reports, each time all blocks done.
  ASSERT_FALSE(others.calls.empty());
  for (std::size_t c = 1; c < others.calls.size(); ++c)
    EXPECT_GT(others.calls[c].done, others.calls[c - 1].done);
  EXPECT_EQ(others.calls.back().total, listener.calls.back().total);
}

// Many assemblages, where the table holds the asked measures only, so that
// asking none is refused too.
TEST(CompareJob, ProblemsNameTheOptionAtFault) {
  const DataSet survey = Survey(120);
  struct Case {
    const char* name;
    CompareOptions options;
    const char* setting;
    const char* value;
  };
  CompareOptions noMeasure, badReplicates, badLevel, badThreads;
  noMeasure.asked.reset();
  badReplicates.replicates = -1;
  badLevel.level = 1.5;
  badThreads.threads = -2;
  const Case cases[] = {{"no measure", noMeasure, "measures", ""},
                        {"replicates", badReplicates, "replicates", "-1"},
                        {"level", badLevel, "level", "1.5"},
                        {"threads", badThreads, "threads", "-2"}};
  for (const Case& c : cases) {
    const CompareOutcome outcome = Compare(c.options, InputOf(survey));
    EXPECT_EQ(outcome.status, CompareStatus::kBadOptions) << c.name;
    ASSERT_EQ(outcome.problems.size(), 1u) << c.name;
    EXPECT_EQ(outcome.problems[0].setting, c.setting);
    EXPECT_EQ(outcome.problems[0].value, c.value);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{outcome.problems[0].message}) << c.name;
  }
}

TEST(CompareJob, ASelectionOfSamplesComparesThoseSamples) {
  const DataSet survey = Survey(6);
  struct Case {
    const char* name;
    SampleSelection selection;
    std::vector<std::string> assemblages;
  } const cases[] = {
      {"range", {SampleSelection::Kind::kRange, 2, 4, {}}, {"plot2", "plot3", "plot4"}},
      {"names", {SampleSelection::Kind::kNames, 0, 0, {"plot6", "plot1"}}, {"plot1", "plot6"}},
  };
  for (const Case& c : cases) {
    const CompareOutcome outcome = Compare(OnOneThread(0), InputOf(survey, c.selection));
    ASSERT_EQ(outcome.status, CompareStatus::kOk) << c.name;
    EXPECT_EQ(outcome.result.names, c.assemblages) << c.name;
  }
  const CompareOutcome outside =
      Compare(OnOneThread(0), InputOf(survey, {SampleSelection::Kind::kRange, 5, 9, {}}));
  EXPECT_EQ(outside.status, CompareStatus::kBadOptions);
  ASSERT_EQ(outside.problems.size(), 1u);
  EXPECT_EQ(outside.problems[0].setting, "samples");
  EXPECT_EQ(outside.messages,
            std::vector<std::string>{"Error: samples 5 to 9 are not all in the table, which "
                                     "holds 6."});
}

// A table file read by the job gives what the data set in memory gives.
TEST(CompareJob, ReadsATableFile) {
  TempDir dir;
  const std::string path =
      dir.Write("plots.csv", ",oak,ash,elm,yew\np1,12,3,0,1\np2,0,5,4,2\np3,1,1,9,0\np4,3,0,2,6\n");
  const CompareOutcome fromFile = Compare(OnOneThread(10), InputFromFile(path));
  ASSERT_EQ(fromFile.status, CompareStatus::kOk);
  MessageLog log;
  const std::optional<DataSet> loaded = LoadDataSet(path, {}, log);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(fromFile.table, Compare(OnOneThread(10), InputOf(*loaded)).table);
  EXPECT_EQ(Compare(OnOneThread(10), InputFromFile(path + ".gone")).status,
            CompareStatus::kUnreadableInput);
}

}  // namespace
}  // namespace tavo
