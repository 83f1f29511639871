#pragma once
// The two tables of a batch of runs: the records of every run at every
// sample count, and the statistics over the runs.

#include <cstdint>
#include <vector>

#include "estimators/sample_count_records.h"

namespace tavo {

// Per-run tables: R runs (Runs, or 1 with separate output files) x Q sample
// counts, indexed [run][q].
struct RunResults {
  std::int32_t R = 0;
  std::int32_t Q = 0;
  std::vector<std::vector<CountRecord>> Counts;
  std::vector<std::vector<EstimateRecord>> Estimates;
};

// Statistics over runs, every member indexed by q unless noted.
struct RunStatistics {
  std::vector<CountRecord> CountMean;
  std::vector<CountRecord> CountVar;
  std::vector<EstimateRecord> Mean;
  std::vector<EstimateRecord> Var;
  std::vector<EstimateRecord> Dev;
  std::vector<EstimateRecord> PDev;
  std::vector<EstimateRecord> POver;
  std::vector<FitRecord> Fit;
  std::vector<FitRecord> FitDev;
  std::vector<FitRecord> FitPDev;
  EstimateRecord QPClose;  // one record
  FitRecord FitQPClose;    // one record
};

}  // namespace tavo
