#pragma once
// Run settings: how a job is randomized, how many runs are made, which
// estimators are computed and which files are written. The pages (or the
// batch front end's flags) hold their own values; validation copies them into
// the RunSettings of G, in the form the computation reads.
//
// G is zero-filled when it is created, so these members start at zero (the
// pages' defaults are a separate matter, see validation).

#include <cstdint>
#include <string>

namespace tavo {

struct RunSettings {
  std::int32_t ShufInds = 0;
  std::int32_t NoReplace = 0;
  std::int32_t ShufSamples = 0;
  std::int32_t RareInfreqCut = 0;
  std::int32_t Runs = 0;
  std::int32_t ShuffleOption = 0;  // 0..4, or -1 when no method is selected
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
