/*
 * Turns the settings a problem carries into plain text: a fixed name for the setting, and its
 * value printed from a double.
 */
#include "wording/run_wording.h"

#include "core/formatted_text.h"

namespace tavo {

const char* SettingName(Setting setting) {
  switch (setting) {
    case Setting::kShufInds:
      return "ShufInds";
    case Setting::kNoReplace:
      return "NoReplace";
    case Setting::kRareInfreqCut:
      return "RareInfreqCut";
    case Setting::kShuffleOption:
      return "ShuffleOption";
    case Setting::kPatchiness:
      return "Patchiness";
    case Setting::kAggregNB_k:
      return "AggregNB_k";
    case Setting::kShufOnlyPooled:
      return "ShufOnlyPooled";
    case Setting::kShufIncOnly:
      return "ShufIncOnly";
    case Setting::kForceInds:
      return "ForceInds";
    case Setting::kOutputName:
      return "OutputName";
  }
  // Reached only by a value that matches no case, which gets an empty name.
  return "";
}

// Seventeen significant digits keep a double exact: 5 gives "5", but 0.1 gives
// "0.10000000000000001".
std::string SettingValueText(double value) { return FormatString("%.17g", value); }

}  // namespace tavo
