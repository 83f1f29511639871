#pragma once
// Validation of the settings of a Run against themselves and the data set.
//
// The checks run in a fixed order and every one that fails is listed, in
// that order: a caller that stops at the first reports what an interactive
// Run has always reported. One combination ("Shuffle only pooled" with both
// shuffles) is allowed but surprising, so the outcome also says whether the
// caller should ask before going on; that question belongs between the
// checks on the shuffles and those on the output name and ForceInds.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/dataset.h"
#include "core/settings.h"

namespace tavo {

// The setting a problem is about.
enum class Setting {
  kShufInds,
  kNoReplace,
  kRareInfreqCut,
  kShuffleOption,
  kPatchiness,
  kAggregNB_k,
  kShufOnlyPooled,
  kShufIncOnly,
  kForceInds,
  kOutputName,
};

// The rule a setting breaks, in check order. The rules up to and including
// kIncidencesForceAboveTotal come before the confirmation, the rest after.
enum class SettingRule {
  kCutoffOutOfRange,
  kPatchinessOutOfRange,
  kAggregationOutOfRange,
  kVectorNeedsShuffledIndividuals,
  kVectorWithOnlyPooled,
  kShuffleMethodMissing,
  kIncidencesOfVector,
  kIncidencesOfAbundances,
  kIncidencesMethod,
  kIncidencesForceAboveTotal,
  kOutputNameEmpty,
  kForceNegative,
  kForceWithIncidencesOnly,
  kForceWithOnlyPooled,
  kForceWithoutShuffledIndividuals,
  kForceWithoutReplacement,
  kForceWithExchangeable,
};

struct SettingProblem {
  Setting setting;
  SettingRule rule;
  // The setting's value as requested: numbers as they are, flags and methods
  // by their number, a text by its length.
  double value = 0.0;

  bool operator==(const SettingProblem&) const = default;
};

struct SettingsCheck {
  RunSettings settings;                  // as the computation uses them
  std::vector<SettingProblem> problems;  // every failed check, in order
  // The request shuffles only the pooled samples, individuals and the sample
  // order together: the caller should have it confirmed.
  bool askShuffleOnlyPooled = false;
};

// Checks `requested` against `data`, which must be loaded. Never fails
// itself: the problems say what is wrong.
SettingsCheck ValidateSettings(const DataSet& data, const RunSettings& requested);

// The normalisation alone: at least one run, FreqClasses from the cutoff as
// asked, the cutoff capped at QdMax, UbiqClasses from the capped cutoff.
RunSettings NormalizedSettings(const DataSet& data, const RunSettings& requested);

// Whether a problem is reported before the confirmation is asked for.
constexpr bool PrecedesConfirmation(SettingRule rule) {
  return rule <= SettingRule::kIncidencesForceAboveTotal;
}

}  // namespace tavo
