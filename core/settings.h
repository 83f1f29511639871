#pragma once
// The settings of a Run in the form the computation reads them: 0/1 flags,
// the cutoff already capped at the number of samples, the class lengths
// derived from it. The window's pages and tavo-cli's flags keep values of
// their own; validation translates those into these, so nothing below the
// front ends depends on how a control holds its setting.
//
// A fresh G holds zeros here, not the pages' start-up values: only
// validation fills it.

#include <cstdint>
#include <string>

#include "core/shuffle_method.h"

namespace tavo {

struct RunSettings {
  std::int32_t ShufInds = 0;
  std::int32_t NoReplace = 0;
  std::int32_t ShufSamples = 0;
  std::int32_t RareInfreqCut = 0;
  std::int32_t Runs = 0;
  ShuffleMethod ShuffleOption = kRetainSampleSizes;  // or none selected
  double Patchiness = 0.0;
  double AggregNB_k = 0.0;
  bool CalcTEst = false;
  bool CalcTEst2 = false;
  bool CalcTM1m = false;
  std::int32_t TM1mStep = 0;
  bool CalcF3F5F6 = false;
  bool CalcMMFitted = false;
  bool RecalcC = false;
  bool RecalcCV = false;
  bool Interpolate = false;
  bool SepOutfiles = false;
  bool SummaryFile = false;
  bool ShufOnlyPooled = false;
  bool ShufIncOnly = false;
  std::int32_t ForceInds = 0;
  std::uint32_t Seed = 0;
  std::string OutputName;
  bool SaveOtherFiles = false;
  bool CurveCsv = false;  // also write OutputName<f>_curve.csv

  // Lengths of the abundance-class and incidence-class arrays, derived by
  // validation: the cutoff + 1 before and after its reduction to QdMax.
  // 64-bit because the cutoff may be as large as INT32_MAX.
  std::int64_t FreqClasses = 0;
  std::int64_t UbiqClasses = 0;
};

}  // namespace tavo
