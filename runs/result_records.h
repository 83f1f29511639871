#pragma once
// The two tables of a batch of runs: the records of every run at every
// sample count, and the statistics over the runs.

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <vector>

#include "estimators/sample_count_records.h"
#include "runs/table_memory.h"

namespace tavo {

// Per-run tables: R runs (Runs, or 1 with separate output files) x Q sample
// counts, indexed [run][q]. AllocateResults puts the rows (and the class
// counts in them) in memory of the tables' own; rows made elsewhere use the
// heap.
struct RunResults {
  RunResults() = default;
  RunResults(RunResults&&) = default;
  // The rows go before the memory they may lie in.
  RunResults& operator=(RunResults&& other) noexcept {
    Counts = std::move(other.Counts);
    Estimates = std::move(other.Estimates);
    memory = std::move(other.memory);
    R = other.R;
    Q = other.Q;
    return *this;
  }

  std::unique_ptr<TableMemory> memory;  // first, so that it outlives the rows
  std::int32_t R = 0;
  std::int32_t Q = 0;
  std::vector<std::pmr::vector<CountRecord>> Counts;
  std::vector<std::pmr::vector<EstimateRecord>> Estimates;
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
