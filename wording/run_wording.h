#pragma once
// What the accumulation job and its front ends say around a Run, beside the
// problems of its settings (settings_wording.h): the refusal before a load
// (kRunBeforeLoad, public in tavo/run.h, as the window logs it without
// starting the job), the refusal of a selection of samples, and the names
// and values of the settings as a Problem carries them.

#include <string>

#include "tavo/run.h"  // kRunBeforeLoad, which the front ends log themselves
#include "tavo/settings.h"

namespace tavo {

inline constexpr const char* kWholeDataSetOnly =
    "The accumulation job reads every sample of its table: it takes no selection of samples.";

// The setting's name, as RunSettings names it ("RareInfreqCut").
const char* SettingName(Setting setting);
// A value as a problem gives it: a whole number without decimals.
std::string SettingValueText(double value);

}  // namespace tavo
