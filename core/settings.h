#pragma once
// The settings of a Run. A caller fills one with what it asks for (the
// member initialisers are the defaults); validation (validation.h) returns
// it as the computation reads it: at least one run, the cutoff capped at the
// number of samples, the class lengths derived from it.

#include <cstdint>
#include <limits>
#include <string>

#include "core/shuffle_method.h"

namespace tavo {

// Bounds of the settings that take a number from a range.
inline constexpr std::int32_t kMinRareInfreqCut = 5;
inline constexpr std::int32_t kMaxRareInfreqCut = std::numeric_limits<std::int32_t>::max();
inline constexpr double kMinPatchiness = 0.0;
inline constexpr double kMaxPatchiness = 1.0;
inline constexpr double kMinAggregNB_k = 1e-7;
inline constexpr double kMaxAggregNB_k = 1e308;

struct RunSettings {
  bool ShufInds = false;     // shuffle individuals under ShuffleOption
  bool NoReplace = false;    // resample individuals without replacement
  bool ShufSamples = false;  // shuffle the order of the samples
  std::int32_t RareInfreqCut = 10;
  std::int32_t Runs = 1;
  ShuffleMethod ShuffleOption = ShuffleMethod::kRetainSampleSizes;
  double Patchiness = 0.0;  // kMakePatchy
  double AggregNB_k = 1.0;  // kMakeAggregated
  bool CalcF3F5F6 = true;
  bool CalcMMFitted = true;
  bool RecalcC = true;   // ACE/ICE: recalculate the coverage
  bool RecalcCV = true;  // ACE/ICE: recalculate the coefficient of variation
  bool Interpolate = true;
  bool SepOutfiles = false;
  bool SummaryFile = true;
  bool ShufOnlyPooled = false;
  bool ShufIncOnly = false;
  std::int32_t ForceInds = 0;  // 0: the data set's own number of individuals
  std::uint32_t Seed = 0;
  std::string OutputName = "temp";
  bool SaveOtherFiles = false;
  bool CurveCsv = false;  // also write OutputName<f>_curve.csv

  // Lengths of the abundance-class and incidence-class arrays, derived by
  // validation: the cutoff + 1 before and after its reduction to QdMax.
  // 64-bit because the cutoff may be as large as INT32_MAX.
  std::int64_t FreqClasses = 0;
  std::int64_t UbiqClasses = 0;
};

}  // namespace tavo
