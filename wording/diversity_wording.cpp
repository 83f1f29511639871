/*
 * Turns a failed options check into a Problem made of the setting's name, its value and the broken
 * rule. OptionsProblem joins the three: name and rule come from the kWords table, where the check
 * picks the row and the front end the column, while ValueText reads the value from the options.
 * GroupSkippedLine stands apart and words the note on a group left out.
 */
#include "wording/diversity_wording.h"

#include <sstream>

namespace tavo {
namespace {

// One row per rule: the setting and the sentence in each front end's
// names. tavo-cli reads the lists as typed text, so its sentences say how
// they are separated.
struct OptionsWords {
  OptionsCheck check;
  const char* setting[3];  // command line, Python, R
  const char* rule[3];
};

// kOk has no row. A new OptionsCheck needs one here and a case in ValueText, or its problem comes
// out with empty words.
constexpr OptionsWords kWords[] = {
    {OptionsCheck::kBadOrder,
     {"--orders", "orders", "q"},
     {"orders must be 0, 1 or 2, separated by commas.", "orders must be 0, 1 or 2.",
      "q must hold orders 0, 1 or 2."}},
    {OptionsCheck::kBadEndpoint,
     {"--endpoint", "endpoint", "endpoint"},
     {"the endpoint must be a whole number of at least 1.",
      "the endpoint must be a whole number of at least 1.",
      "the endpoint must be a whole number of at least 1."}},
    {OptionsCheck::kBadKnots,
     {"--knots", "knots", "knots"},
     {"the number of knots must be a whole number of at least 1.",
      "the number of knots must be a whole number of at least 1.",
      "the number of knots must be a whole number of at least 1."}},
    {OptionsCheck::kBadSize,
     {"--sizes", "sizes", "size"},
     {"sizes must be whole numbers of at least 1, separated by commas.",
      "sizes must be whole numbers of at least 1.", "sizes must be whole numbers of at least 1."}},
    {OptionsCheck::kBadCoverage,
     {"--coverage-levels", "coverage_levels", "coverage"},
     {"coverage levels must be numbers between 0 and 1 (both excluded), separated by commas.",
      "coverage levels must be numbers between 0 and 1 (both excluded).",
      "coverage levels must be numbers between 0 and 1 (both excluded)."}},
    {OptionsCheck::kBadReplicates,
     {"--bootstrap", "bootstrap", "nboot"},
     {"the number of bootstrap replicates must be a whole number of 0 or more.",
      "the number of bootstrap replicates must be a whole number of 0 or more.",
      "the number of bootstrap replicates (nboot) must be a whole number of 0 or more."}},
    {OptionsCheck::kBadLevel,
     {"--level", "level", "conf"},
     {"the confidence level must be a number between 0 and 1 (both excluded).",
      "the confidence level must be a number between 0 and 1 (both excluded).",
      "the confidence level (conf) must be a number between 0 and 1 (both excluded)."}},
};

// Returns null for a check without a row, which the callers turn into an empty string.
const OptionsWords* WordsOf(OptionsCheck check) {
  for (const OptionsWords& words : kWords)
    if (words.check == check) return &words;
  return nullptr;
}

// The value indexes setting and rule directly, so SettingNames must run 0, 1, 2 in the order
// command line, Python, R.
int Column(SettingNames names) { return static_cast<int>(names); }

template <class T>
std::string Listed(const std::vector<T>& values) {
  // Joins with commas and no spaces: orders 0, 1 and 3 give "0,1,3". The stream's default
  // precision keeps six significant digits of a double, so 1.2345678 shows as 1.23457.
  std::ostringstream text;
  for (std::size_t i = 0; i < values.size(); ++i) text << (i ? "," : "") << values[i];
  return text.str();
}

// The value of the setting check names, as the options hold it.
std::string ValueText(OptionsCheck check, const DiversityOptions& o) {
  switch (check) {
    case OptionsCheck::kBadOrder:
      return Listed(o.orders);
    case OptionsCheck::kBadEndpoint:
      // An endpoint that was not set has no value to show.
      return o.endpoint ? std::to_string(*o.endpoint) : "";
    case OptionsCheck::kBadKnots:
      return std::to_string(o.knots);
    case OptionsCheck::kBadSize:
      return Listed(o.sizes);
    case OptionsCheck::kBadCoverage:
      return Listed(o.coverageTargets);
    case OptionsCheck::kBadReplicates:
      return std::to_string(o.replicates);
    case OptionsCheck::kBadLevel:
      // Goes through the stream rather than std::to_string, so a level of 1.5 reads "1.5" and not
      // "1.500000".
      return Listed(std::vector<double>{o.level});
    case OptionsCheck::kOk:
      break;
  }
  return "";
}

}  // namespace

const char* OptionsSettingName(OptionsCheck check, SettingNames names) {
  const OptionsWords* words = WordsOf(check);
  // Points to a string literal, so the result stays valid for the whole run and the caller frees
  // nothing.
  return words ? words->setting[Column(names)] : "";
}

const char* OptionsRuleText(OptionsCheck check, SettingNames names) {
  const OptionsWords* words = WordsOf(check);
  return words ? words->rule[Column(names)] : "";
}

// For kBadOrder with orders 0 and 3 from the command line, the parts are "--orders", "0,3" and the
// rule that mentions commas.
Problem OptionsProblem(OptionsCheck check, const DiversityOptions& options) {
  return {OptionsSettingName(check, options.names), ValueText(check, options),
          OptionsRuleText(check, options.names)};
}

std::string GroupSkippedLine(const std::string& label, DataKind kind) {
  return "Assemblage " + label + " has fewer than 2 " +
         (kind == DataKind::kAbundance ? "individuals" : "samples with species") + "; skipped.\n";
}

}  // namespace tavo
