/*
 * Turns a broken setting rule into the lines a user sees, and logs them. ProblemLines picks a
 * helper by where the rule stands in the order of SettingRule, and the helper picks the text by
 * the exact rule. The grouping here therefore depends on the order in which the enumerators are
 * declared.
 */
#include "wording/settings_wording.h"

#include "core/message_log.h"

namespace tavo {
namespace {

// Pairs the caller's reason with the shared second line. The reason must bring its own line feed,
// as none is added here.
std::vector<std::string> ForceMustBeZero(const char* first) {
  return {first, "..you must set Force Inds to 0.\n"};
}

std::vector<std::string> RangeLines(SettingRule rule) {
  switch (rule) {
    case SettingRule::kCutoffOutOfRange:
      return {FormatString("Error: Rare/Infrequent Cutoff must be between %d and %d.\n",
                           kMinRareInfreqCut, kMaxRareInfreqCut)};
    case SettingRule::kPatchinessOutOfRange:
      return {"Error: patchiness p must be between 0 and 1.\n"};
    // The default words the remaining rule of the group, kAggregationOutOfRange. A rule added to
    // this group without its own case would get this text too; the other helpers work the same
    // way.
    default:
      return {"Error: aggregation k must be between 1e-07 and 1e+308.\n"};
  }
}

std::vector<std::string> ShuffleLines(SettingRule rule) {
  switch (rule) {
    case SettingRule::kVectorNeedsShuffledIndividuals:
      return {"Error: Shuffling of individuals required \n",
              "       for vector input file. Please\n", "       select a shuffling option.\n"};
    case SettingRule::kVectorWithOnlyPooled:
      return {"Error: Can't use shuffle only pooled option\n", "       with vector input file.\n"};
    default:
      return {"Error: Invalid shuffling option.\n",       "..If you select Shuffle Individuals,\n",
              "..you must also select one of the\n",      "..methods of shuffling individuals:\n",
              "..Retain sample sizes, a Make IID, or \n", "..Make exchangeable.\n"};
  }
}

std::vector<std::string> IncidencesLines(SettingRule rule) {
  switch (rule) {
    case SettingRule::kIncidencesOfVector:
      return {"Error: Can't use shuffle incidences only\n", "       with vector input file.\n"};
    case SettingRule::kIncidencesOfAbundances:
      return {"ERROR: input data contains abundance\n", "  information (cells other than 0/1).\n",
              "  This file may not be used with the\n", "  'Shuffle Incidences Only' option.\n"};
    case SettingRule::kIncidencesMethod:
      return {"Error: Invalid shuffling option.\n",   "..If you select Shuffle Incidences\n",
              "..Only, the only valid individual\n",  "..shuffling methods are Retain Sample\n",
              "..Sizes (with replacement only) or\n", "..Make Exchangeable (without repl only)\n"};
    default:  // the last line has no line feed
      return {"Error: If you select Shuffle Incidences\n",
              "..Only, you may not set Force # Inds to\n",
              "..a value greater than the number of inds\n", "..in the input data set."};
  }
}

std::vector<std::string> ForceLines(SettingRule rule) {
  switch (rule) {
    case SettingRule::kForceNegative:
      return {"Error: Force Inds must be >= 0.\n"};
    case SettingRule::kForceWithIncidencesOnly:
      return ForceMustBeZero("Error: If Shuffle Incidences Only,\n");
    case SettingRule::kForceWithOnlyPooled:
      return ForceMustBeZero("Error: If Shuffle Only Pooled,\n");
    case SettingRule::kForceWithoutShuffledIndividuals:
      return ForceMustBeZero("Error: If you don't Shuffle individuals,\n");
    case SettingRule::kForceWithoutReplacement:
      return ForceMustBeZero("Error: If you resample without replacement,\n");
    // Any rule not named above lands here, so ProblemLines must take out every rule that is not
    // about Force Inds before it calls this helper.
    default:
      return ForceMustBeZero("Error: If you select Make Exchangeable,\n");
  }
}

}  // namespace

std::vector<std::string> ProblemLines(const SettingProblem& problem) {
  const SettingRule rule = problem.rule;
  // Each test takes the rules up to its bound that the tests before it left, so the bounds must
  // rise in enum order. For example, kVectorWithOnlyPooled is past the first bound and within the
  // second, so ShuffleLines words it. Moving an enumerator across a bound would send it to a
  // helper whose default gives the wrong message.
  if (rule <= SettingRule::kAggregationOutOfRange) return RangeLines(rule);
  if (rule <= SettingRule::kShuffleMethodMissing) return ShuffleLines(rule);
  if (rule <= SettingRule::kIncidencesForceAboveTotal) return IncidencesLines(rule);
  // Tested by equality ahead of the final return; otherwise an empty output name would be reported
  // as a Make Exchangeable conflict.
  if (rule == SettingRule::kOutputNameEmpty) return {"Error: Must have output file name.\n"};
  return ForceLines(rule);
}

void LogProblem(const SettingProblem& problem, MessageLog& log) {
  // The line goes in as an argument, not as the format, so a percent sign in a message would be
  // printed as it stands.
  for (const std::string& line : ProblemLines(problem)) LogPrintf(log, "%s", line.c_str());
}

}  // namespace tavo
