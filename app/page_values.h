#pragma once
// The values of the Actions and Advanced Options pages, as plain data.
//
// The pages of the main window bind their controls to these structs; a Run
// takes both whole and turns them into the settings it asks for. The member
// initialisers are the pages' state when the main window starts.

#include <cstdint>
#include <string>

#include "tavo/settings.h"

namespace tavo {

// Index of the selected entry of the ACE/ICE "Method" list.
enum class AceIceMethod : std::int32_t {
  kNoAceIceSelection = -1,
  kSimpleMethod = 0,
  kRecalcCoverage = 1,      // "Recalc Coverage"
  kRecalcCV = 2,            // "Recalc CV"
  kRecalcCoverageAndCV = 3  // "Recalc Coverage and CV"
};

struct ActionsPageValues {
  bool ShuffleSampleOrder = false;                           // "Shuffle sample order"
  bool ShuffleIndividuals = false;                           // "Shuffle individuals"
  ShuffleMethod Method = ShuffleMethod::kRetainSampleSizes;  // the radio group of five
  double Patchiness = 0.0;                                   // box right of "Make patchy w/p="
  double AggregNB_k = 1.0;                                   // box right of the aggregation radio
  bool SampleWithReplacement = true;                         // "Sample w/rplcmnt"
  std::int32_t Runs = 1;                                     // "# Runs"
  std::string SeedText = "0";                                // "Random Seed", parsed by the Run
  std::string OutputName = "temp";                           // "Output File"
};

// "Force # Inds" is a label beside its edit box, not a check box: a force
// value of 0 means the option is off.
struct AdvancedPageValues {
  bool ShuffleOnlyPooled = false;      // "Shuffle only pooled"
  std::int32_t ForceInds = 0;          // box right of "Force # Inds"
  bool ShuffleIncidencesOnly = false;  // "Shuffle incidences only"
  bool Interpolate = true;             // "Interpolate between jackknife orders"
  bool CalcF3F5F6 = true;              // "Calc F3, F5, F6 estimators"
  bool CalcMMFitted = true;            // "Calc MM Fitted"
  std::int32_t RareInfreqCut = 10;     // "Rare/Infrequent Cutoff"
  AceIceMethod AceIce = AceIceMethod::kRecalcCoverageAndCV;  // the "Method" list
  bool SeparateOutputFiles = false;                          // "Separate output file for each run"
  bool SummaryFile = true;                                   // "Output summary file (.SUM)"
  bool SaveOtherFiles = false;  // "Save other output files (.vec,.prn,.sad,.dbg)"
  bool CurveCsv = false;        // "Tidy curve table (_curve.csv)"
};

// The settings both pages ask for. A "Method" list without a selection
// leaves RecalcC and RecalcCV as they were in previous.
RunSettings RequestedSettings(const ActionsPageValues& actions, const AdvancedPageValues& advanced,
                              const RunSettings& previous);

}  // namespace tavo
