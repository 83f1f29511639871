/*
 * Runs ValidateSettings on small data sets and checks the three things it returns: the list of
 * failed checks, the normalised settings, and whether the caller has to ask about shuffling only
 * the pooled sample. Requests with known faults come from a table, each with the problems expected
 * in check order. The remaining tests cover when the question is raised and how the run count, the
 * cutoff and the class lengths are adjusted, also when a check fails.
 */
#include "core/validation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/small_data_sets.h"

namespace tavo {
namespace {

// One request and the problems it must give; the vector flag chooses between the vector and the
// matrix data set.
struct ProblemsCase {
  const char* name;
  bool vector;
  RunSettings requested;
  std::vector<SettingProblem> problems;
};

// Starts from the default settings and lets the callback change some of them, so a table entry
// names only what differs. A lambda passed here must capture nothing, since it has to convert to a
// plain function pointer.
RunSettings Requested(void (*set)(RunSettings&)) {
  RunSettings s;
  set(s);
  return s;
}

// Every failed check is listed, in check order, with the value asked for.
const ProblemsCase kProblemsCases[] = {
    {"DefaultsPass", false, {}, {}},
    {"VectorWithEverythingWrong",
     true,
     Requested([](RunSettings& s) {
       // ShufInds is left alone and is reported with its value 0, so a problem can name a setting
       // the request never touched.
       s.ShufOnlyPooled = true;
       s.OutputName = "";
       s.ForceInds = -1;
       s.RareInfreqCut = 4;
     }),
     {{Setting::kRareInfreqCut, SettingRule::kCutoffOutOfRange, 4},
      {Setting::kShufInds, SettingRule::kVectorNeedsShuffledIndividuals, 0},
      {Setting::kShufOnlyPooled, SettingRule::kVectorWithOnlyPooled, 1},
      {Setting::kOutputName, SettingRule::kOutputNameEmpty, 0},
      {Setting::kForceInds, SettingRule::kForceNegative, -1}}},
    {"IncidencesOnlyOfAVector",
     true,
     Requested([](RunSettings& s) {
       // One setting can break several rules, and each gets its own entry: ShufIncOnly and
       // ForceInds are both listed twice. Flags and enum values are reported as numbers.
       s.ShufInds = true;
       s.ShufIncOnly = true;
       s.ShuffleOption = ShuffleMethod::kMakeSamplesIID;
       s.ForceInds = 31;
     }),
     {{Setting::kShufIncOnly, SettingRule::kIncidencesOfVector, 1},
      {Setting::kShufIncOnly, SettingRule::kIncidencesOfAbundances, 1},
      {Setting::kShuffleOption, SettingRule::kIncidencesMethod, 1},
      {Setting::kForceInds, SettingRule::kIncidencesForceAboveTotal, 31},
      {Setting::kForceInds, SettingRule::kForceWithIncidencesOnly, 31}}},
    {"ForceWithEveryOptionThatKeepsItsOwnPool",
     false,
     Requested([](RunSettings& s) {
       // The problems follow the order of the checks, not of these assignments: patchiness and
       // aggregation are set last but listed first, and the single value 5 of ForceInds then
       // breaks four rules.
       s.ShufOnlyPooled = true;
       s.NoReplace = true;
       s.ShuffleOption = ShuffleMethod::kMakeSamplesExchangeable;
       s.ForceInds = 5;
       s.Patchiness = 1.5;
       s.AggregNB_k = 0.0;
     }),
     {{Setting::kPatchiness, SettingRule::kPatchinessOutOfRange, 1.5},
      {Setting::kAggregNB_k, SettingRule::kAggregationOutOfRange, 0.0},
      {Setting::kForceInds, SettingRule::kForceWithOnlyPooled, 5},
      {Setting::kForceInds, SettingRule::kForceWithoutShuffledIndividuals, 5},
      {Setting::kForceInds, SettingRule::kForceWithoutReplacement, 5},
      {Setting::kForceInds, SettingRule::kForceWithExchangeable, 5}}},
    {"ShufflingIndividualsWithoutAMethod",
     false,
     Requested([](RunSettings& s) {
       s.ShufInds = true;
       s.ShuffleOption = ShuffleMethod::kNone;
     }),
     {{Setting::kShuffleOption, SettingRule::kShuffleMethodMissing, -1}}},
};

class ValidationProblems : public ::testing::TestWithParam<ProblemsCase> {};

TEST_P(ValidationProblems, ListsEveryFailedCheckInOrder) {
  const ProblemsCase& c = GetParam();
  const SettingsCheck check =
      ValidateSettings(c.vector ? SmallVector() : SmallMatrix(true), c.requested);
  // Comparing whole vectors makes a missing, extra or swapped problem fail the test.
  EXPECT_EQ(check.problems, c.problems);
}

INSTANTIATE_TEST_SUITE_P(Requests, ValidationProblems, ::testing::ValuesIn(kProblemsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The question comes after the checks of the shuffles and before the
// output name: a caller asks only when no earlier problem stopped it.
TEST(ValidateSettings, AsksAboutShuffleOnlyPooledOnlyWithBothShuffles) {
  RunSettings s;
  s.ShufInds = s.ShufSamples = s.ShufOnlyPooled = true;
  s.OutputName = "";
  const SettingsCheck check = ValidateSettings(SmallMatrix(true), s);
  EXPECT_TRUE(check.askShuffleOnlyPooled);
  // The empty output name is the only problem, and its rule does not precede the question, so the
  // question is still raised beside it.
  ASSERT_EQ(check.problems.size(), 1u);
  EXPECT_FALSE(PrecedesConfirmation(check.problems.front().rule));
  EXPECT_TRUE(PrecedesConfirmation(SettingRule::kIncidencesForceAboveTotal));

  s.ShufSamples = false;
  EXPECT_FALSE(ValidateSettings(SmallMatrix(true), s).askShuffleOnlyPooled);
}

TEST(ValidateSettings, NormalisesRunsAndDerivesClassLengthsAroundTheCutoffReduction) {
  // FreqClasses is the requested cutoff plus 1, taken before the cutoff is reduced to the 6
  // samples; UbiqClasses is the reduced cutoff plus 1. A cutoff of 10 gives 11, then 6, then 7,
  // while 5 stays and gives 6 both times. The largest 32-bit cutoff gives 2147483648, which is why
  // the class lengths are 64-bit.
  struct {
    std::int32_t runs;
    std::int32_t cutoff;
    std::int32_t expectRuns;
    std::int64_t freqClasses;
    std::int32_t reducedCutoff;
    std::int64_t ubiqClasses;
  } const cases[] = {
      {0, 10, 1, 11, 6, 7},
      {-4, 5, 1, 6, 5, 6},
      {25, 6, 25, 7, 6, 7},
      {3, std::numeric_limits<std::int32_t>::max(), 3, 2147483648LL, 6, 7},
  };
  for (const auto& c : cases) {
    RunSettings requested;
    requested.Runs = c.runs;
    requested.RareInfreqCut = c.cutoff;
    const RunSettings s = ValidateSettings(SmallMatrix(true), requested).settings;  // QdMax 6
    EXPECT_EQ(s.Runs, c.expectRuns) << c.runs;
    EXPECT_EQ(s.FreqClasses, c.freqClasses) << c.cutoff;
    EXPECT_EQ(s.RareInfreqCut, c.reducedCutoff) << c.cutoff;
    EXPECT_EQ(s.UbiqClasses, c.ubiqClasses) << c.cutoff;
  }
}

TEST(ValidateSettings, NormalisesAlsoWhenACheckFails) {
  RunSettings requested;
  requested.OutputName = "";
  requested.Runs = 0;
  requested.SaveOtherFiles = true;
  // The empty name fails a check, yet the returned settings are still complete: Runs is raised
  // from 0 to 1 and SaveOtherFiles is carried over from the request.
  const SettingsCheck check = ValidateSettings(SmallMatrix(true), requested);
  EXPECT_FALSE(check.problems.empty());
  EXPECT_EQ(check.settings.Runs, 1);
  EXPECT_TRUE(check.settings.SaveOtherFiles);
}

}  // namespace
}  // namespace tavo
