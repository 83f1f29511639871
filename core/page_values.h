#pragma once
// The values of the Actions and Advanced Options pages, as plain data.
//
// The pages of the main window bind their controls to these structs; tavo-cli
// fills the same structs from its flags. Validation takes both whole and
// copies them into the RunSettings of G. The member initialisers are the
// pages' state when the main window starts.

#include <cstdint>
#include <limits>
#include <string>

#include "core/shuffle_method.h"

namespace tavo {

// Index of the selected entry of the ACE/ICE "Method" list.
enum AceIceMethod : std::int32_t {
  kNoAceIceSelection = -1,
  kSimpleMethod = 0,
  kRecalcCoverage = 1,      // "Recalc Coverage"
  kRecalcCV = 2,            // "Recalc CV"
  kRecalcCoverageAndCV = 3  // "Recalc Coverage and CV"
};

// Entry ranges of the edit boxes, checked by the page's data exchange (the
// window) or by the batch front end before validation.
inline constexpr std::int32_t kMinRareInfreqCut = 5;
inline constexpr std::int32_t kMaxRareInfreqCut = std::numeric_limits<std::int32_t>::max();
inline constexpr double kMinPatchiness = 0.0;
inline constexpr double kMaxPatchiness = 1.0;
inline constexpr double kMinAggregNB_k = 1e-7;
inline constexpr double kMaxAggregNB_k = 1e308;

struct ActionsPageValues {
  bool ShuffleSampleOrder = false;            // "Shuffle sample order"
  bool ShuffleIndividuals = false;            // "Shuffle individuals"
  ShuffleMethod Method = kRetainSampleSizes;  // the radio group of five
  double Patchiness = 0.0;                    // box right of "Make patchy w/p="
  double AggregNB_k = 1.0;                    // box right of the aggregation radio
  bool SampleWithReplacement = true;          // "Sample w/rplcmnt"
  std::int32_t Runs = 1;                      // "# Runs"
  std::string SeedText = "0";                 // "Random Seed", parsed by the Run
  std::string OutputName = "temp";            // "Output File"
};

// "Force # Inds" is a label beside its edit box, not a check box: a force
// value of 0 means the option is off.
struct AdvancedPageValues {
  bool ShuffleOnlyPooled = false;                    // "Shuffle only pooled"
  std::int32_t ForceInds = 0;                        // box right of "Force # Inds"
  bool ShuffleIncidencesOnly = false;                // "Shuffle incidences only"
  bool Interpolate = true;                           // "Interpolate between jackknife orders"
  bool CalcF3F5F6 = true;                            // "Calc F3, F5, F6 estimators"
  bool CalcMMFitted = true;                          // "Calc MM Fitted"
  std::int32_t RareInfreqCut = 10;                   // "Rare/Infrequent Cutoff"
  std::int32_t AceIceMethod = kRecalcCoverageAndCV;  // the "Method" list
  bool SeparateOutputFiles = false;                  // "Separate output file for each run"
  bool SummaryFile = true;                           // "Output summary file (.SUM)"
  bool SaveOtherFiles = false;  // "Save other output files (.vec,.prn,.sad,.dbg)"
  bool CurveCsv = false;        // "Tidy curve table (_curve.csv)"
};

}  // namespace tavo
