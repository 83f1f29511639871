#pragma once
// Allocation, reset and the count statistics of the two result tables.
//
// RunResults holds one record per run and sample count, RunStatistics one
// per sample count over the runs. Both are sized at every Run and emptied
// when the data set is cleared.

#include <cstddef>
#include <cstdint>

#include "core/message_log.h"
#include "runs/result_records.h"

namespace tavo {

// Frees any previous tables, then creates both for R runs and Q sample
// counts with every record zeroed; the class arrays of each CountRecord get
// ubiqClasses and freqClasses entries. Tables that could not be held in
// memory are refused with a message in the log (false, both tables empty).
bool AllocateResults(RunResults& results, RunStatistics& stats, std::int32_t R, std::int32_t Q,
                     std::int64_t ubiqClasses, std::int64_t freqClasses, MessageLog& log);

// Zeroes every record of Counts and Estimates; the statistics stay.
void ResetResults(RunResults& results);

// Empties both tables (the data set was cleared).
void ClearResults(RunResults& results, RunStatistics& stats);

// CountMean and CountVar over the runs held, for every sample count and every
// field of CountRecord. With one run CountVar keeps its zeros.
void FinalizeCounts(const RunResults& results, RunStatistics& stats);

}  // namespace tavo
