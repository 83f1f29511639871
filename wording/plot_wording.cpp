/*
 * Turns the result of a Jaccard or species-abundance check into lines for the log: none when the
 * check passed, otherwise a refusal line followed by the reason.
 */
#include "wording/plot_wording.h"

#include "core/formatted_text.h"

namespace tavo {

const char* JaccardKindLabel(bool incidence) {
  return incidence ? "Incidence-based" : "Abundance-based";
}

std::string JaccardRefusalLine(bool incidence) {
  return FormatString("Can't plot %s Jaccard Distribution.\n", JaccardKindLabel(incidence));
}

std::vector<std::string> JaccardProblemLines(JaccardCheck check, bool incidence,
                                             std::int32_t species) {
  switch (check) {
    case JaccardCheck::kOk:
      return {};
    case JaccardCheck::kNoTable:
      return {JaccardRefusalLine(incidence),
              "A vector input file has no sample-by-species table.\n"};
    case JaccardCheck::kNotEnoughMemory:
      // Leaves for the return after the switch, which also answers for a value that no case names.
      break;
  }
  return {JaccardRefusalLine(incidence),
          FormatString("Not enough memory for %d x %d species pairs.\n", species, species)};
}

std::string SadRefusalLine(const char* which) {
  // which brings its own trailing space: "Raw " gives "Can't plot Raw Species Abundance
  // Distribution."
  return FormatString("Can't plot %sSpecies Abundance Distribution.\n", which);
}

std::vector<std::string> SadProblemLines(SadCheck check, const char* which, double base) {
  switch (check) {
    case SadCheck::kOk:
      return {};
    case SadCheck::kBaseNotAboveOne:
      return {SadRefusalLine(which), "Log base must be a number greater than 1.\n"};
    case SadCheck::kTooManyClasses:
      break;
  }
  // Ten significant digits keep a base close to 1 readable: 1.0000001 prints as such, where plain
  // %g would show 1.
  return {SadRefusalLine(which),
          FormatString("Log base %.10g makes more than %.0f abundance classes.\n", base,
                       kMaxSadClasses)};
}

}  // namespace tavo
