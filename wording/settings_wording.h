#pragma once
// How the front ends word the problems of a Run's settings: the lines each
// problem logs, one LogPrintf call a line, and the question asked before a
// Run that shuffles only the pooled samples after shuffling both.

#include <string>
#include <vector>

#include "core/validation.h"

namespace tavo {

inline constexpr const char* kShuffleOnlyPooledConfirmation =
    "You have selected Shuffle Only Pooled and are shuffling both samples and individuals. "
    "Shuffling of quadrats will occur FIRST, and will include ALL quadrats. Then, shuffling of "
    "individuals will proceed, following Shuffle Only Pooled rules.";

// The lines of problem, each ended by a line feed except where the next
// message is to continue the line.
std::vector<std::string> ProblemLines(const SettingProblem& problem);

}  // namespace tavo
