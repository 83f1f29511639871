#pragma once
// The settings of a randomized accumulation job (tavo/run.h): how the
// samples and individuals are shuffled, how many runs, which estimators and
// which output files. A RunSettings made with {} holds the defaults
// tavo-cli starts from (one run, seed 0, no shuffling, cutoff 10, output
// name "temp", a ".sum" file beside the ".out").
//
// Validation checks a request against the data set it is for and returns
// the settings as the job reads them (at least one run, the cutoff capped at
// the number of samples) with every rule the request breaks, as values: the
// setting, the rule and the value asked for. ProblemText gives tavo's own
// words for one, the text its window and tavo-cli log, so that a binding
// can raise with the same message.

#include <string>
#include <vector>

#include "core/settings.h"    // RunSettings, ShuffleMethod, the bounds of the settings
#include "core/validation.h"  // ValidateSettings, SettingsCheck, SettingProblem
#include "tavo/data_set.h"
#include "wording/settings_wording.h"  // ProblemLines, kShuffleOnlyPooledConfirmation

namespace tavo {

// The settings tavo-cli starts from before its flags change them.
inline RunSettings DefaultRunSettings() { return {}; }

// The lines of ProblemLines as one text, without the last line feed: what
// the log shows for the problem.
std::string ProblemText(const SettingProblem& problem);

// Whether validation accepted the request: a job runs only such settings.
inline bool Accepted(const SettingsCheck& check) { return check.problems.empty(); }

}  // namespace tavo
