// What a front end checks before it starts the job its user typed: the
// settings' problems around the question of "Shuffle only pooled", then the
// seed text, each refusal in tavo's words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavo/settings.h"
#include "tests/support/small_data_sets.h"

namespace tavo {
namespace {

// One row of input and the outcome SeedToStart must give for it. The last three fields are
// expectations: whether the question was put, the seed handed back (nullopt means there is nothing
// to start with) and the exact log text.
struct StartCase {
  const char* name;
  bool shuffleAllThree;    // asks the question
  std::int32_t cutoff;     // 3 breaks a rule before the question
  std::string outputName;  // empty breaks a rule after it
  bool confirmed;
  std::string seedText;
  bool asked;
  std::optional<std::uint32_t> seed;
  std::string log;
};

// Both messages stand above the table because its rows copy them during initialisation, which
// follows the order of definition within a file.
const std::string kBadSeed = "Error: Random Seed must be a whole number from 0 to 4294967295.\n";
const std::string kCutoff = "Error: Rare/Infrequent Cutoff must be between 5 and 2147483647.\n";

// Some rows carry two faults to show that the first one ends the checks: with cutoff 3 and seed
// "x" the log holds the cutoff message alone. 4294967295 is the largest 32-bit value, so
// 4294967296 must be refused, not wrapped to 0.
const StartCase kStartCases[] = {
    {"Accepted", false, 10, "temp", true, " 42 ", false, 42u, ""},
    {"LargestSeed", false, 10, "temp", true, "4294967295", false, 4294967295u, ""},
    {"EmptySeed", false, 10, "temp", true, "", false, std::nullopt, kBadSeed},
    {"Letters", false, 10, "temp", true, "abc", false, std::nullopt, kBadSeed},
    {"Sign", false, 10, "temp", true, "-5", false, std::nullopt, kBadSeed},
    {"Trailing", false, 10, "temp", true, "12x", false, std::nullopt, kBadSeed},
    {"TooLarge", false, 10, "temp", true, "4294967296", false, std::nullopt, kBadSeed},
    {"QuestionThenSeed", true, 10, "temp", true, "7", true, 7u, ""},
    {"DeclinedWithoutAWord", true, 10, "temp", false, "7", true, std::nullopt, ""},
    {"ProblemBeforeTheQuestionIsNotAsked", true, 3, "temp", true, "x", false, std::nullopt,
     kCutoff},
    {"ProblemAfterTheQuestion", true, 10, "", true, "x", true, std::nullopt,
     "Error: Must have output file name.\n"},
    {"SettingsBeforeTheSeed", false, 3, "temp", true, "x", false, std::nullopt, kCutoff},
};

class SeedToStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(SeedToStartTest, ChecksInTheOrderTheUserMeetsThem) {
  const StartCase& c = GetParam();
  RunSettings requested;
  requested.RareInfreqCut = c.cutoff;
  requested.OutputName = c.outputName;
  if (c.shuffleAllThree) {
    requested.ShufInds = requested.ShufSamples = requested.ShufOnlyPooled = true;
  }
  const SettingsCheck check = ValidateSettings(SmallMatrix(true), requested);
  // Set by the callback below, so it stays false when a problem ends the checks before the
  // question.
  bool asked = false;
  MessageLog log;
  const std::optional<std::uint32_t> seed = SeedToStart(
      check, c.seedText,
      [&] {
        asked = true;
        return c.confirmed;
      },
      log);
  EXPECT_EQ(seed, c.seed);
  EXPECT_EQ(asked, c.asked);
  EXPECT_EQ(log.Text(), c.log);
}

// The row's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, SeedToStartTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavo
