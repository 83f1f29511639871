/*
 * Checks the complete text that LogShuffle writes for a shuffled table, from the line naming the
 * model to the closing totals. A table of cases pairs a shuffle option and a hand-filled report
 * with the wording expected for them. One loop turns each case into settings and a table, logs it
 * and compares the whole text, so a changed space or line feed fails too. No shuffling is run
 * here.
 */
#include "runs/shuffle_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavo {
namespace {

// The 4 and the 23 are the values the loop puts into every table; change them in both places
// together.
constexpr const char* kTotals =
    "..done shuffling..Most abundant species in shuffled data has 4 individuals.\n"
    "....shuffled data has 23 individuals.\n";

struct WordingCase {
  const char* name;
  ShuffleMethod option;
  bool incidencesOnly;
  ShuffleReport report;
  std::string expected;  // what comes before the totals
};

// A report with a countdown, built outside the table: GCC 12 takes a vector
// given by a designated initializer inside a table of cases for one that may
// be destroyed uninitialized (-Wmaybe-uninitialized).
ShuffleReport Counted(std::vector<std::int32_t> countdown, ShuffleReport report = {}) {
  // Replaces any countdown already in the report, so callers may leave that field empty.
  report.countdown = std::move(countdown);
  return report;
}

// The countdown shares its line with whatever follows, a warning included.
TEST(LogShuffle, WordsTheModelTheReportAndTheTotals) {
  // Numbers in a countdown are followed by a space, but kPickedNothing is worded as "error"
  // without one: {1000, kPickedNothing, kPickedNothing} gives "1000 errorerror".
  const WordingCase cases[] = {
      {"R",
       ShuffleMethod::kRetainSampleSizes,
       false,
       {},
       "....shuffling: making quadrats independent.\n"},
      {"Rprime_TooLarge",
       ShuffleMethod::kRetainSampleSizes,
       true,
       {.countdown = {}, .sampleTooLarge = true},
       "....shuffling: making quadrats independent.\n......shuffling incidences only.\n"
       "Warning: a sample is larger than the number of species\n"
       "..available to it; it keeps one individual of each.\n"},
      {"I_Countdown", ShuffleMethod::kMakeSamplesIID, false, Counted({2000, 1000}),
       "....shuffling: making quadrats independent & identically distributed.\n2000 1000 "},
      {"P_EmptyPool",
       ShuffleMethod::kMakePatchy,
       false,
       {.countdown = {}, .emptyPool = true},
       "....shuffling: making quadrats iid with patchiness.\n"
       "Error: no individuals to shuffle: every species\n"
       "..rounds to 0 individuals; the samples are left empty.\n"},
      {"N",
       ShuffleMethod::kMakeAggregated,
       false,
       {},
       "....shuffling: making quadrats iid with\n......negative binomial aggregation.\n"},
      {"X",
       ShuffleMethod::kMakeSamplesExchangeable,
       false,
       {},
       "....shuffling: making quadrats exchangeable.\n"},
      {"Xprime_Crowded", ShuffleMethod::kMakeSamplesExchangeable, true,
       Counted({1000, ShuffleReport::kPickedNothing, ShuffleReport::kPickedNothing},
               {.countdown = {}, .speciesCrowded = true}),
       "....shuffling: making quadrats exchangeable.\n......shuffling incidences only.\n"
       "1000 errorerrorWarning: a species has more individuals than there are\n"
       "..samples; it is placed once in every sample.\n"},
  };
  for (const WordingCase& c : cases) {
    RunSettings settings;
    settings.ShuffleOption = c.option;
    settings.ShufIncOnly = c.incidencesOnly;
    ShuffledTable table;
    table.report = c.report;
    // Must come after the report is copied in, which would otherwise overwrite it with the case's
    // own value.
    table.report.mostAbundant = 4;
    table.totalInds = 23;
    // A new log per case keeps earlier cases out of the compared text.
    MessageLog log;
    LogShuffle(settings, table, log);
    EXPECT_EQ(log.Text(), c.expected + kTotals) << c.name;
  }
}

}  // namespace
}  // namespace tavo
