#include "core/validation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace tavo {
namespace {

// A loaded data set of 6 samples x 3 species without going through a file:
// presence/absence only, or with one cell of 2 (abundance information).
GlobalRecord LoadedMatrix(bool withAbundance) {
  GlobalRecord G;
  G.SpMax = 3;
  G.QdMax = 6;
  G.Matrix = Table(6, std::vector<std::int32_t>{1, 0, 1});
  if (withAbundance) G.Matrix[4][2] = 2;
  G.TotalInds = withAbundance ? 13 : 12;
  return G;
}

GlobalRecord LoadedVector() {
  GlobalRecord G;
  G.IsVectorInput = 1;
  G.SpMax = 3;
  G.QdMax = 6;
  G.TotalInds = 30;
  return G;
}

enum class Data { kAbundance, kIncidence, kVector };

struct ValidationCase {
  const char* name;
  Data data;
  std::function<void(ActionsPageValues&, AdvancedPageValues&)> set;
  std::string log;  // empty: validation passes
};

// Shuffle individuals, with replacement, retaining sample sizes: the usual
// start of a randomized run.
void ShuffleInds(ActionsPageValues& a) {
  a.ShuffleIndividuals = true;
  a.Method = kRetainSampleSizes;
  a.SampleWithReplacement = true;
}

const std::string kNeedsAShuffle =
    "Error: Shuffling of individuals required \n"
    "       for vector input file. Please\n"
    "       select a shuffling option.\n";
const std::string kIncidencesOnlyMethods =
    "Error: Invalid shuffling option.\n..If you select Shuffle Incidences\n"
    "..Only, the only valid individual\n..shuffling methods are Retain Sample\n"
    "..Sizes (with replacement only) or\n..Make Exchangeable (without repl only)\n";

const ValidationCase kCases[] = {
    {"StartUpPagesPass", Data::kAbundance, [](auto&, auto&) {}, ""},
    {"VectorInputWithoutShufflingEvenWhenAllElseIsWrong", Data::kVector,
     [](auto& a, auto& o) {
       a.OutputName = "";
       o.ShuffleOnlyPooled = true;
       o.ForceInds = -1;
     },
     kNeedsAShuffle},
    {"VectorInputWithShuffleOnlyPooled", Data::kVector,
     [](auto& a, auto& o) {
       ShuffleInds(a);
       o.ShuffleOnlyPooled = true;
     },
     "Error: Can't use shuffle only pooled option\n       with vector input file.\n"},
    {"ShufflingIndividualsWithoutAMethod", Data::kAbundance,
     [](auto& a, auto&) {
       ShuffleInds(a);
       a.Method = kNoMethodSelected;
     },
     "Error: Invalid shuffling option.\n..If you select Shuffle Individuals,\n"
     "..you must also select one of the\n..methods of shuffling individuals:\n"
     "..Retain sample sizes, a Make IID, or \n..Make exchangeable.\n"},
    {"NoMethodWithoutShufflingIndividualsPasses", Data::kAbundance,
     [](auto& a, auto&) { a.Method = kNoMethodSelected; }, ""},
    {"VectorWithIncidencesOnly", Data::kVector,
     [](auto& a, auto& o) {
       ShuffleInds(a);
       o.ShuffleIncidencesOnly = true;
     },
     "Error: Can't use shuffle incidences only\n       with vector input file.\n"},
    {"IncidencesOnlyOnAbundanceData", Data::kAbundance,
     [](auto&, auto& o) { o.ShuffleIncidencesOnly = true; },
     "ERROR: input data contains abundance\n  information (cells other than 0/1).\n"
     "  This file may not be used with the\n  'Shuffle Incidences Only' option.\n"},
    {"IncidencesOnlyRetainWithReplacementPasses", Data::kIncidence,
     [](auto& a, auto& o) {
       ShuffleInds(a);
       o.ShuffleIncidencesOnly = true;
     },
     ""},
    {"IncidencesOnlyExchangeableWithoutReplacementPasses", Data::kIncidence,
     [](auto& a, auto& o) {
       ShuffleInds(a);
       a.Method = kMakeSamplesExchangeable;
       a.SampleWithReplacement = false;
       o.ShuffleIncidencesOnly = true;
     },
     ""},
    {"IncidencesOnlyWithIID", Data::kIncidence,
     [](auto& a, auto& o) {
       ShuffleInds(a);
       a.Method = kMakeSamplesIID;
       o.ShuffleIncidencesOnly = true;
     },
     kIncidencesOnlyMethods},
    {"IncidencesOnlyRetainingSizesWithoutReplacement", Data::kIncidence,
     [](auto& a, auto& o) {
       ShuffleInds(a);
       a.SampleWithReplacement = false;
       o.ShuffleIncidencesOnly = true;
     },
     kIncidencesOnlyMethods},
    {"IncidencesOnlyWithoutShufflingIndividuals", Data::kIncidence,
     [](auto& a, auto& o) {
       a.Method = kMakePatchy;
       o.ShuffleIncidencesOnly = true;
     },
     kIncidencesOnlyMethods},
    {"IncidencesOnlyForcingMoreThanTheDataLeavesTheLineOpen", Data::kIncidence,
     [](auto& a, auto& o) {
       ShuffleInds(a);
       o.ShuffleIncidencesOnly = true;
       o.ForceInds = 13;
     },
     "Error: If you select Shuffle Incidences\n..Only, you may not set Force # Inds to\n"
     "..a value greater than the number of inds\n..in the input data set."},
    {"NoOutputName", Data::kAbundance, [](auto& a, auto&) { a.OutputName = ""; },
     "Error: Must have output file name.\n"},
    {"NegativeForce", Data::kAbundance, [](auto&, auto& o) { o.ForceInds = -1; },
     "Error: Force Inds must be >= 0.\n"},
    {"ForceWithIncidencesOnly", Data::kIncidence,
     [](auto& a, auto& o) {
       ShuffleInds(a);
       o.ShuffleIncidencesOnly = true;
       o.ForceInds = 5;
     },
     "Error: If Shuffle Incidences Only,\n..you must set Force Inds to 0.\n"},
    {"ForceWithShuffleOnlyPooled", Data::kAbundance,
     [](auto& a, auto& o) {
       ShuffleInds(a);
       o.ShuffleOnlyPooled = true;
       o.ForceInds = 5;
     },
     "Error: If Shuffle Only Pooled,\n..you must set Force Inds to 0.\n"},
    {"ForceWithoutShufflingIndividuals", Data::kAbundance, [](auto&, auto& o) { o.ForceInds = 5; },
     "Error: If you don't Shuffle individuals,\n..you must set Force Inds to 0.\n"},
    {"ForceWithoutReplacement", Data::kAbundance,
     [](auto& a, auto& o) {
       ShuffleInds(a);
       a.SampleWithReplacement = false;
       o.ForceInds = 5;
     },
     "Error: If you resample without replacement,\n..you must set Force Inds to 0.\n"},
    {"ForceWithExchangeable", Data::kAbundance,
     [](auto& a, auto& o) {
       ShuffleInds(a);
       a.Method = kMakeSamplesExchangeable;
       o.ForceInds = 5;
     },
     "Error: If you select Make Exchangeable,\n..you must set Force Inds to 0.\n"},
    {"ForceWithReplacementPasses", Data::kAbundance,
     [](auto& a, auto& o) {
       ShuffleInds(a);
       o.ForceInds = 5;
     },
     ""},
    {"CutoffBelowItsEntryRange", Data::kAbundance, [](auto&, auto& o) { o.RareInfreqCut = 4; },
     "Error: Rare/Infrequent Cutoff must be between 5 and 2147483647.\n"},
    {"PatchinessAboveItsEntryRange", Data::kAbundance, [](auto& a, auto&) { a.Patchiness = 1.5; },
     "Error: patchiness p must be between 0 and 1.\n"},
    {"AggregationKBelowItsEntryRange", Data::kAbundance, [](auto& a, auto&) { a.AggregNB_k = 0.0; },
     "Error: aggregation k must be between 1e-07 and 1e+308.\n"},
};

class ValidationChecks : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidationChecks, FirstFailingCheckLogsItsLines) {
  const ValidationCase& c = GetParam();
  GlobalRecord G =
      c.data == Data::kVector ? LoadedVector() : LoadedMatrix(c.data == Data::kAbundance);
  ActionsPageValues actions;
  AdvancedPageValues advanced;
  c.set(actions, advanced);
  MessageLog log;
  EXPECT_EQ(ValidateSettings(G, actions, advanced, log, [] { return true; }), c.log.empty());
  EXPECT_EQ(log.Text(), c.log);
}

INSTANTIATE_TEST_SUITE_P(InOrder, ValidationChecks, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValidateSettings, ConfirmsShuffleOnlyPooledWithBothShufflesOnEveryRun) {
  GlobalRecord G = LoadedMatrix(true);
  ActionsPageValues actions;
  ShuffleInds(actions);
  actions.ShuffleSampleOrder = true;
  AdvancedPageValues advanced;
  advanced.ShuffleOnlyPooled = true;
  MessageLog log;
  int asked = 0;
  bool answer = true;
  const auto confirm = [&] {
    ++asked;
    return answer;
  };
  EXPECT_TRUE(ValidateSettings(G, actions, advanced, log, confirm));
  EXPECT_TRUE(ValidateSettings(G, actions, advanced, log, confirm));
  answer = false;
  EXPECT_FALSE(ValidateSettings(G, actions, advanced, log, confirm));
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(log.Text(), "");  // Cancel stops silently

  actions.ShuffleSampleOrder = false;  // not all three on: no question
  EXPECT_TRUE(ValidateSettings(G, actions, advanced, log, confirm));
  EXPECT_EQ(asked, 3);
}

TEST(ValidateSettings, CancelledConfirmationComesBeforeTheOutputNameCheck) {
  GlobalRecord G = LoadedMatrix(true);
  ActionsPageValues actions;
  ShuffleInds(actions);
  actions.ShuffleSampleOrder = true;
  actions.OutputName = "";
  AdvancedPageValues advanced;
  advanced.ShuffleOnlyPooled = true;
  MessageLog log;
  EXPECT_FALSE(ValidateSettings(G, actions, advanced, log, [] { return false; }));
  EXPECT_EQ(log.Text(), "");
}

TEST(ValidateSettings, CopiesStartUpPagesIntoSettings) {
  GlobalRecord G = LoadedMatrix(true);
  MessageLog log;
  ASSERT_TRUE(ValidateSettings(G, {}, {}, log, {}));
  EXPECT_EQ(G.ShufInds, 0);
  EXPECT_EQ(G.NoReplace, 0);  // "Sample w/rplcmnt" starts checked
  EXPECT_EQ(G.ShufSamples, 0);
  EXPECT_EQ(G.Runs, 1);
  EXPECT_EQ(G.ShuffleOption, kRetainSampleSizes);
  EXPECT_EQ(G.Patchiness, 0.0);
  EXPECT_EQ(G.AggregNB_k, 1.0);
  EXPECT_TRUE(G.CalcF3F5F6 && G.CalcMMFitted && G.Interpolate && G.SummaryFile);
  EXPECT_TRUE(G.RecalcC && G.RecalcCV);  // "Recalc Coverage and CV"
  EXPECT_FALSE(G.SepOutfiles || G.ShufOnlyPooled || G.ShufIncOnly || G.SaveOtherFiles);
  EXPECT_EQ(G.ForceInds, 0);
  EXPECT_EQ(G.OutputName, "temp");
  // Settings no control sets keep their defaults.
  EXPECT_FALSE(G.CalcTEst || G.CalcTEst2 || G.CalcTM1m);
  EXPECT_EQ(G.TM1mStep, 1);
}

TEST(ValidateSettings, DerivesClassLengthsAroundTheCutoffReduction) {
  struct {
    std::int32_t cutoff;
    std::int64_t freqClasses;
    std::int32_t reducedCutoff;
    std::int64_t ubiqClasses;
  } const cases[] = {
      {10, 11, 6, 7},
      {5, 6, 5, 6},
      {6, 7, 6, 7},
      {std::numeric_limits<std::int32_t>::max(), 2147483648LL, 6, 7},
  };
  for (const auto& c : cases) {
    GlobalRecord G = LoadedMatrix(true);  // QdMax 6
    AdvancedPageValues advanced;
    advanced.RareInfreqCut = c.cutoff;
    MessageLog log;
    ASSERT_TRUE(ValidateSettings(G, {}, advanced, log, {}));
    EXPECT_EQ(G.FreqClasses, c.freqClasses) << c.cutoff;
    EXPECT_EQ(G.RareInfreqCut, c.reducedCutoff) << c.cutoff;
    EXPECT_EQ(G.UbiqClasses, c.ubiqClasses) << c.cutoff;
  }
}

TEST(ValidateSettings, NormalisesRunsReplacementAndMethodList) {
  struct {
    std::int32_t runs;
    bool withReplacement;
    std::int32_t method;
    std::int32_t expectRuns;
    std::int32_t expectNoReplace;
    bool expectC;
    bool expectCV;
  } const cases[] = {
      {0, true, kSimpleMethod, 1, 0, false, false},
      {-4, false, kRecalcCoverage, 1, 1, true, false},
      {25, true, kRecalcCV, 25, 0, false, true},
      {3, true, kRecalcCoverageAndCV, 3, 0, true, true},
  };
  for (const auto& c : cases) {
    GlobalRecord G = LoadedMatrix(true);
    ActionsPageValues actions;
    actions.Runs = c.runs;
    actions.SampleWithReplacement = c.withReplacement;
    AdvancedPageValues advanced;
    advanced.AceIceMethod = c.method;
    MessageLog log;
    ValidateSettings(G, actions, advanced, log, {});
    EXPECT_EQ(G.Runs, c.expectRuns);
    EXPECT_EQ(G.NoReplace, c.expectNoReplace);
    EXPECT_EQ(G.RecalcC, c.expectC) << c.method;
    EXPECT_EQ(G.RecalcCV, c.expectCV) << c.method;
  }
}

TEST(ValidateSettings, NoMethodListSelectionKeepsThePreviousChoice) {
  GlobalRecord G = LoadedMatrix(true);
  AdvancedPageValues advanced;
  advanced.AceIceMethod = kRecalcCV;
  MessageLog log;
  ValidateSettings(G, {}, advanced, log, {});
  advanced.AceIceMethod = kNoAceIceSelection;
  ValidateSettings(G, {}, advanced, log, {});
  EXPECT_FALSE(G.RecalcC);
  EXPECT_TRUE(G.RecalcCV);
}

TEST(ValidateSettings, CopiesEvenWhenACheckFails) {
  GlobalRecord G = LoadedMatrix(true);
  ActionsPageValues actions;
  actions.OutputName = "";
  actions.Runs = 7;
  AdvancedPageValues advanced;
  advanced.SaveOtherFiles = true;
  MessageLog log;
  EXPECT_FALSE(ValidateSettings(G, actions, advanced, log, {}));
  EXPECT_EQ(G.Runs, 7);
  EXPECT_TRUE(G.SaveOtherFiles);
  EXPECT_EQ(G.Matrix.size(), 6u);  // the data set is untouched
}

}  // namespace
}  // namespace tavo
