#pragma once
// Validation of the settings of a Run against themselves and the data set:
// the checks, their problems and ValidateSettings are the API's
// (tavo/settings.h); the normalisation it applies is here.

#include "core/dataset.h"
#include "core/settings.h"
#include "tavo/settings.h"  // Setting, SettingRule, SettingProblem, SettingsCheck, ValidateSettings

namespace tavo {

// The normalisation alone: at least one run, FreqClasses from the cutoff as
// asked, the cutoff capped at QdMax, UbiqClasses from the capped cutoff.
RunSettings NormalizedSettings(const DataSet& data, const RunSettings& requested);

}  // namespace tavo
