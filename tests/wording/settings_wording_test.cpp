/*
 * Pins the exact log text of the first problem that ValidateSettings finds in a run request. Each
 * row of kCases edits default settings through its callback and picks a small data set; the
 * parameterized test validates the pair, logs only the front problem and compares the whole log.
 * Because later problems are ignored, a row with several faults also fixes the order in which the
 * rules apply.
 */
#include "wording/settings_wording.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "core/message_log.h"
#include "tests/support/small_data_sets.h"

namespace tavo {
namespace {

enum class Data { kAbundance, kIncidence, kVector };

// One row of kCases. The name becomes part of the test's name, so it must be unique in the table
// and keep to letters and digits; set receives default-constructed settings and changes only what
// the case is about.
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

// kCases copies this text and the next during static initialization, which runs top to bottom
// within a file, so both must stay defined above the table.
const std::string kNeedsAShuffle =
    "Error: Shuffling of individuals required \n"
    "       for vector input file. Please\n"
    "       select a shuffling option.\n";
// Shared by three refused combinations: Make IID, retained sizes without replacement, and a method
// chosen while individuals are not shuffled.
const std::string kIncidencesOnlyMethods =
    "Error: Invalid shuffling option.\n..If you select Shuffle Incidences\n"
    "..Only, the only valid individual\n..shuffling methods are Retain Sample\n"
    "..Sizes (with replacement only) or\n..Make Exchangeable (without repl only)\n";

const ValidationCase kCases[] = {
    {"DefaultsPass", Data::kAbundance, [](auto&) {}, ""},
    {"VectorInputWithoutShufflingEvenWhenAllElseIsWrong", Data::kVector,
     [](auto& a) {
       // The empty name and the negative force have messages of their own in later rows; expecting
       // the vector message here shows that its rule comes before theirs.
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
     "Error: Can't use shuffle only pooled option\n       with vector input file.\n"},
    {"ShufflingIndividualsWithoutAMethod", Data::kAbundance,
     [](auto& a) {
       ShuffleInds(a);
       // Has to follow ShuffleInds, which would otherwise put kRetainSampleSizes back.
       a.ShuffleOption = ShuffleMethod::kNone;
     },
     "Error: Invalid shuffling option.\n..If you select Shuffle Individuals,\n"
     "..you must also select one of the\n..methods of shuffling individuals:\n"
     "..Retain sample sizes, a Make IID, or \n..Make exchangeable.\n"},
    {"NoMethodWithoutShufflingIndividualsPasses", Data::kAbundance,
     [](auto& a) { a.ShuffleOption = ShuffleMethod::kNone; }, ""},
    {"VectorWithIncidencesOnly", Data::kVector,
     [](auto& a) {
       ShuffleInds(a);
       a.ShufIncOnly = true;
     },
     "Error: Can't use shuffle incidences only\n       with vector input file.\n"},
    {"IncidencesOnlyOnAbundanceData", Data::kAbundance, [](auto& a) { a.ShufIncOnly = true; },
     "ERROR: input data contains abundance\n  information (cells other than 0/1).\n"
     "  This file may not be used with the\n  'Shuffle Incidences Only' option.\n"},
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
       // Make Exchangeable is accepted here only without replacement, so this overrides the false
       // set by ShuffleInds.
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
       // 13 exceeds the individuals in the small incidence table while the 5 used further down
       // does not, so the two rows expect different messages. This expected text has no final line
       // feed.
       a.ForceInds = 13;
     },
     "Error: If you select Shuffle Incidences\n..Only, you may not set Force # Inds to\n"
     "..a value greater than the number of inds\n..in the input data set."},
    {"NoOutputName", Data::kAbundance, [](auto& a) { a.OutputName = ""; },
     "Error: Must have output file name.\n"},
    {"NegativeForce", Data::kAbundance, [](auto& a) { a.ForceInds = -1; },
     "Error: Force Inds must be >= 0.\n"},
    {"ForceWithIncidencesOnly", Data::kIncidence,
     [](auto& a) {
       ShuffleInds(a);
       a.ShufIncOnly = true;
       a.ForceInds = 5;
     },
     "Error: If Shuffle Incidences Only,\n..you must set Force Inds to 0.\n"},
    {"ForceWithShuffleOnlyPooled", Data::kAbundance,
     [](auto& a) {
       ShuffleInds(a);
       a.ShufOnlyPooled = true;
       a.ForceInds = 5;
     },
     "Error: If Shuffle Only Pooled,\n..you must set Force Inds to 0.\n"},
    {"ForceWithoutShufflingIndividuals", Data::kAbundance, [](auto& a) { a.ForceInds = 5; },
     "Error: If you don't Shuffle individuals,\n..you must set Force Inds to 0.\n"},
    {"ForceWithoutReplacement", Data::kAbundance,
     [](auto& a) {
       ShuffleInds(a);
       a.NoReplace = true;
       a.ForceInds = 5;
     },
     "Error: If you resample without replacement,\n..you must set Force Inds to 0.\n"},
    {"ForceWithExchangeable", Data::kAbundance,
     [](auto& a) {
       ShuffleInds(a);
       // NoReplace stays false, which keeps this row apart from the one above: only the method
       // conflicts with the forced size.
       a.ShuffleOption = ShuffleMethod::kMakeSamplesExchangeable;
       a.ForceInds = 5;
     },
     "Error: If you select Make Exchangeable,\n..you must set Force Inds to 0.\n"},
    {"ForceWithReplacementPasses", Data::kAbundance,
     [](auto& a) {
       ShuffleInds(a);
       // The same 5 passes once individuals are shuffled with replacement, sample sizes are
       // retained and neither restricting option is on.
       a.ForceInds = 5;
     },
     ""},
    {"CutoffBelowItsEntryRange", Data::kAbundance, [](auto& a) { a.RareInfreqCut = 4; },
     "Error: Rare/Infrequent Cutoff must be between 5 and 2147483647.\n"},
    {"PatchinessAboveItsEntryRange", Data::kAbundance, [](auto& a) { a.Patchiness = 1.5; },
     "Error: patchiness p must be between 0 and 1.\n"},
    {"AggregationKBelowItsEntryRange", Data::kAbundance, [](auto& a) { a.AggregNB_k = 0.0; },
     "Error: aggregation k must be between 1e-07 and 1e+308.\n"},
};

class ProblemWording : public ::testing::TestWithParam<ValidationCase> {};

// The first problem of a request, worded as the log shows it.
TEST_P(ProblemWording, FirstProblemLogsItsLines) {
  const ValidationCase& c = GetParam();
  const DataSet data =
      c.data == Data::kVector ? SmallVector() : SmallMatrix(c.data == Data::kAbundance);
  RunSettings requested;
  c.set(requested);
  const SettingsCheck check = ValidateSettings(data, requested);
  MessageLog log;
  // front() needs a non-empty list. A request without problems leaves the log empty, which matches
  // a row whose text is empty.
  if (!check.problems.empty()) LogProblem(check.problems.front(), log);
  // Compares every character, so line breaks, leading dots and the presence of a final line feed
  // are all part of the wording under test.
  EXPECT_EQ(log.Text(), c.log);
}

// The generator supplies the suffix, so a failure reads
// InOrder/ProblemWording.FirstProblemLogsItsLines/NegativeForce instead of ending in a row number.
INSTANTIATE_TEST_SUITE_P(InOrder, ProblemWording, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavo
