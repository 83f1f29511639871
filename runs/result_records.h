#pragma once
// The two tables of a batch of runs: the records of every run at every
// sample count, and the statistics over the runs (RunStatistics, a value the
// accumulation job hands back: tavo/run_results.h).

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <vector>

#include "estimators/sample_count_records.h"
#include "runs/table_memory.h"
#include "tavo/run_results.h"  // CountRecord, EstimateRecord, RunStatistics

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

}  // namespace tavo
