#pragma once
// How tavo words what a diversity job refuses: the settings of its
// analysis, in the names each front end gives them (tavo-cli's flags, the
// Python and R packages' arguments), and the assemblages it leaves out.
// The API hands these words to every front end in its outcome's problems
// and messages, so that none keeps its own copy.

#include <string>

#include "tavo/diversity_options.h"
#include "tavo/job.h"

namespace tavo {

// The setting check names, as the front end of names calls it ("--orders",
// "orders", "q"); empty for kOk.
const char* OptionsSettingName(OptionsCheck check, SettingNames names);

// The rule options broke, a sentence ending in a full stop, as the front
// end of names says it; empty for kOk.
const char* OptionsRuleText(OptionsCheck check, SettingNames names);

// The problem of options that check found: the setting, its value as
// given, and the rule.
Problem OptionsProblem(OptionsCheck check, const DiversityOptions& options);

// The line a group too small to analyse gets, ending in a line feed.
std::string GroupSkippedLine(const std::string& label, DataKind kind);
inline constexpr const char* kNoGroupLine = "Error: no assemblage can be analysed.\n";
inline constexpr const char* kNoSampleLine = "Error: no sample has 2 or more individuals.\n";

}  // namespace tavo
