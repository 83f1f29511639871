/*
 * Builds the messages for comparisons that are refused or need a note. CompareCheckLine maps a
 * check result to its sentence, and the other functions each word one situation that has no check
 * value here. The texts carry no final line feed, so whoever prints them must end the line.
 */
#include "wording/compare_wording.h"

namespace tavo {

// The name in a is used only by the checks that concern a single assemblage; the others ignore it.
std::string CompareCheckLine(CompareCheck check, const std::string& a) {
  switch (check) {
    case CompareCheck::kNoMeasures:
      return "Error: no measure to compare.";
    case CompareCheck::kBadReplicates:
      return "Error: the number of bootstrap replicates must be a whole number of 0 or more.";
    case CompareCheck::kBadLevel:
      return "Error: the confidence level must be a number between 0 and 1 (both excluded).";
    case CompareCheck::kOneAssemblage:
      return "Error: a comparison needs at least 2 assemblages.";
    case CompareCheck::kEmptyAssemblage:
      return "Error: assemblage " + a + " is empty; nothing to compare.";
    case CompareCheck::kTooFewIndividuals:
      return "Error: assemblage " + a + " has fewer than 2 individuals; it cannot be compared.";
    case CompareCheck::kTooFewUnits:
      return "Error: assemblage " + a +
             " has fewer than 2 sampling units; incidence data need at least 2.";
    case CompareCheck::kOk:
      // Success leaves the switch and gives an empty string, so an empty result means there is
      // nothing to report.
      break;
  }
  return {};
}

std::string CompareNoCountsLine() {
  return "Error: a vector file holds relative abundances, not counts; a comparison needs a "
         "sample-by-species table of counts.";
}

std::string CompareSelectionLine() {
  return "Error: a selection of samples compares the samples themselves, not groups of them.";
}

std::string CompareThreadsLine() {
  return "Error: the number of threads must be a whole number of 0 (every core) or more.";
}

// Takes the limit, not the number of assemblages found: 10 gives "More than 10 assemblages".
std::string ManyAssemblagesLine(std::size_t many) {
  return "More than " + std::to_string(many) +
         " assemblages: no bootstrap (ask for one with --bootstrap B); the table holds the "
         "measures asked for only.";
}

std::string UndefinedEstimatesLine(std::int64_t count) {
  return std::to_string(count) +
         " estimates are nan: assemblages of singletons only say nothing about shared abundance "
         "at q = 2.";
}

std::string UndefinedDistancesLine(const std::string& path) {
  return path + " holds nan distances (undefined estimates); DistanceMatrix will refuse it.";
}

}  // namespace tavo
