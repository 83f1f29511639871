#include "wording/settings_wording.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "core/message_log.h"
#include "wording/run_request.h"

namespace tavo {
namespace {

// A loaded data set of 6 samples x 3 species without going through a file:
// presence/absence only, or with one cell of 2 (abundance information).
DataSet LoadedMatrix(bool withAbundance) {
  DataSet G;
  G.SpMax = 3;
  G.QdMax = 6;
  G.Matrix = Table(6, std::vector<std::int32_t>{1, 0, 1});
  if (withAbundance) G.Matrix[4][2] = 2;
  G.TotalInds = withAbundance ? 13 : 12;
  return G;
}

DataSet LoadedVector() {
  DataSet G;
  G.IsVectorInput = true;
  G.SpMax = 3;
  G.QdMax = 6;
  G.TotalInds = 30;
  return G;
}

enum class Data { kAbundance, kIncidence, kVector };

struct ValidationCase {
  const char* name;
  Data data;
  std::function<void(RunSettings&)> set;
  std::string log;  // empty: validation passes
};

// Shuffle individuals, with replacement, retaining sample sizes: the usual
// start of a randomized run.
void ShuffleInds(RunSettings& a) {
  a.ShufInds = true;
  a.ShuffleOption = ShuffleMethod::kRetainSampleSizes;
  a.NoReplace = false;
}

const std::string kNeedsAShuffle =
    "Error: Shuffling of individuals required \r\n"
    "       for vector input file. Please\r\n"
    "       select a shuffling option.\r\n";
const std::string kIncidencesOnlyMethods =
    "Error: Invalid shuffling option.\r\n..If you select Shuffle Incidences\r\n"
    "..Only, the only valid individual\r\n..shuffling methods are Retain Sample\r\n"
    "..Sizes (with replacement only) or\r\n..Make Exchangeable (without repl only)\r\n";

const ValidationCase kCases[] = {
    {"DefaultsPass", Data::kAbundance, [](auto&) {}, ""},
    {"VectorInputWithoutShufflingEvenWhenAllElseIsWrong", Data::kVector,
     [](auto& a) {
       a.OutputName = "";
       a.ShufOnlyPooled = true;
       a.ForceInds = -1;
     },
     kNeedsAShuffle},
    {"VectorInputWithShuffleOnlyPooled", Data::kVector,
     [](auto& a) {
       ShuffleInds(a);
       a.ShufOnlyPooled = true;
     },
     "Error: Can't use shuffle only pooled option\r\n       with vector input file.\r\n"},
    {"ShufflingIndividualsWithoutAMethod", Data::kAbundance,
     [](auto& a) {
       ShuffleInds(a);
       a.ShuffleOption = ShuffleMethod::kNone;
     },
     "Error: Invalid shuffling option.\r\n..If you select Shuffle Individuals,\r\n"
     "..you must also select one of the\r\n..methods of shuffling individuals:\r\n"
     "..Retain sample sizes, a Make IID, or \r\n..Make exchangeable.\r\n"},
    {"NoMethodWithoutShufflingIndividualsPasses", Data::kAbundance,
     [](auto& a) { a.ShuffleOption = ShuffleMethod::kNone; }, ""},
    {"VectorWithIncidencesOnly", Data::kVector,
     [](auto& a) {
       ShuffleInds(a);
       a.ShufIncOnly = true;
     },
     "Error: Can't use shuffle incidences only\r\n       with vector input file.\r\n"},
    {"IncidencesOnlyOnAbundanceData", Data::kAbundance, [](auto& a) { a.ShufIncOnly = true; },
     "ERROR: input data contains abundance\r\n  information (cells other than 0/1).\r\n"
     "  This file may not be used with the\r\n  'Shuffle Incidences Only' option.\r\n"},
    {"IncidencesOnlyRetainWithReplacementPasses", Data::kIncidence,
     [](auto& a) {
       ShuffleInds(a);
       a.ShufIncOnly = true;
     },
     ""},
    {"IncidencesOnlyExchangeableWithoutReplacementPasses", Data::kIncidence,
     [](auto& a) {
       ShuffleInds(a);
       a.ShuffleOption = ShuffleMethod::kMakeSamplesExchangeable;
       a.NoReplace = true;
       a.ShufIncOnly = true;
     },
     ""},
    {"IncidencesOnlyWithIID", Data::kIncidence,
     [](auto& a) {
       ShuffleInds(a);
       a.ShuffleOption = ShuffleMethod::kMakeSamplesIID;
       a.ShufIncOnly = true;
     },
     kIncidencesOnlyMethods},
    {"IncidencesOnlyRetainingSizesWithoutReplacement", Data::kIncidence,
     [](auto& a) {
       ShuffleInds(a);
       a.NoReplace = true;
       a.ShufIncOnly = true;
     },
     kIncidencesOnlyMethods},
    {"IncidencesOnlyWithoutShufflingIndividuals", Data::kIncidence,
     [](auto& a) {
       a.ShuffleOption = ShuffleMethod::kMakePatchy;
       a.ShufIncOnly = true;
     },
     kIncidencesOnlyMethods},
    {"IncidencesOnlyForcingMoreThanTheDataLeavesTheLineOpen", Data::kIncidence,
     [](auto& a) {
       ShuffleInds(a);
       a.ShufIncOnly = true;
       a.ForceInds = 13;
     },
     "Error: If you select Shuffle Incidences\r\n..Only, you may not set Force # Inds to\r\n"
     "..a value greater than the number of inds\r\n..in the input data set."},
    {"NoOutputName", Data::kAbundance, [](auto& a) { a.OutputName = ""; },
     "Error: Must have output file name.\r\n"},
    {"NegativeForce", Data::kAbundance, [](auto& a) { a.ForceInds = -1; },
     "Error: Force Inds must be >= 0.\r\n"},
    {"ForceWithIncidencesOnly", Data::kIncidence,
     [](auto& a) {
       ShuffleInds(a);
       a.ShufIncOnly = true;
       a.ForceInds = 5;
     },
     "Error: If Shuffle Incidences Only,\r\n..you must set Force Inds to 0.\r\n"},
    {"ForceWithShuffleOnlyPooled", Data::kAbundance,
     [](auto& a) {
       ShuffleInds(a);
       a.ShufOnlyPooled = true;
       a.ForceInds = 5;
     },
     "Error: If Shuffle Only Pooled,\r\n..you must set Force Inds to 0.\r\n"},
    {"ForceWithoutShufflingIndividuals", Data::kAbundance, [](auto& a) { a.ForceInds = 5; },
     "Error: If you don't Shuffle individuals,\r\n..you must set Force Inds to 0.\r\n"},
    {"ForceWithoutReplacement", Data::kAbundance,
     [](auto& a) {
       ShuffleInds(a);
       a.NoReplace = true;
       a.ForceInds = 5;
     },
     "Error: If you resample without replacement,\r\n..you must set Force Inds to 0.\r\n"},
    {"ForceWithExchangeable", Data::kAbundance,
     [](auto& a) {
       ShuffleInds(a);
       a.ShuffleOption = ShuffleMethod::kMakeSamplesExchangeable;
       a.ForceInds = 5;
     },
     "Error: If you select Make Exchangeable,\r\n..you must set Force Inds to 0.\r\n"},
    {"ForceWithReplacementPasses", Data::kAbundance,
     [](auto& a) {
       ShuffleInds(a);
       a.ForceInds = 5;
     },
     ""},
    {"CutoffBelowItsEntryRange", Data::kAbundance, [](auto& a) { a.RareInfreqCut = 4; },
     "Error: Rare/Infrequent Cutoff must be between 5 and 2147483647.\r\n"},
    {"PatchinessAboveItsEntryRange", Data::kAbundance, [](auto& a) { a.Patchiness = 1.5; },
     "Error: patchiness p must be between 0 and 1.\r\n"},
    {"AggregationKBelowItsEntryRange", Data::kAbundance, [](auto& a) { a.AggregNB_k = 0.0; },
     "Error: aggregation k must be between 1e-07 and 1e+308.\r\n"},
};

class ProblemWording : public ::testing::TestWithParam<ValidationCase> {};

// The first problem of a request, worded as the log shows it.
TEST_P(ProblemWording, FirstProblemLogsItsLines) {
  const ValidationCase& c = GetParam();
  const DataSet data =
      c.data == Data::kVector ? LoadedVector() : LoadedMatrix(c.data == Data::kAbundance);
  RunSettings requested;
  c.set(requested);
  const SettingsCheck check = ValidateSettings(data, requested);
  MessageLog log;
  if (!check.problems.empty()) LogProblem(check.problems.front(), log);
  EXPECT_EQ(log.Text(), c.log);
}

INSTANTIATE_TEST_SUITE_P(InOrder, ProblemWording, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavo
