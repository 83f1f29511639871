#pragma once
// Validation of the run settings, made at every press of Run.

#include <functional>

#include "core/dataset.h"
#include "core/message_log.h"
#include "core/page_values.h"

namespace tavo {

// Asked when "Shuffle only pooled", "Shuffle individuals" and "Shuffle sample
// order" are all on: true to go on (OK), false to stop the Run (Cancel).
using ConfirmCallback = std::function<bool()>;

inline constexpr const char* kShuffleOnlyPooledConfirmation =
    "You have selected Shuffle Only Pooled and are shuffling both samples and individuals. "
    "Shuffling of quadrats will occur FIRST, and will include ALL quadrats. Then, shuffling of "
    "individuals will proceed, following Shuffle Only Pooled rules.";

// Copies both pages into the settings of G (also when a check then fails),
// derives FreqClasses and UbiqClasses, and runs the checks in order; the
// first that fails logs its lines and makes the result false. Needs a loaded
// data set. Besides the combination checks, values outside the edit boxes'
// entry ranges (which only a front end without the window's data exchange
// can pass) are refused first, and vector input is refused with "Shuffle
// incidences only" before the abundance check. An empty callback counts as
// OK.
bool ValidateSettings(GlobalRecord& G, const ActionsPageValues& actions,
                      const AdvancedPageValues& advanced, MessageLog& log,
                      const ConfirmCallback& confirmShuffleOnlyPooled);

// The copy step alone: the pages' values into G with their normalisations.
void CopyPagesToSettings(GlobalRecord& G, const ActionsPageValues& actions,
                         const AdvancedPageValues& advanced);

}  // namespace tavo
