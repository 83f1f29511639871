#pragma once
// Operations on a data set: its totals, the abundance check and the memory
// it would take (its names and figures: tavo/data_set.h).

#include <cstdint>

#include "core/dataset.h"
#include "core/message_log.h"

namespace tavo {

// Matrix input: SampleSizes, TotalInds, RelAbund and SobsTotal from Matrix,
// logging the number of individuals. Fails (logged) when that number does
// not fit a signed 32-bit integer or is 0: relative abundances would be
// undefined.
bool ComputeTotals(DataSet& data, MessageLog& log);

// True when any cell of Matrix is above 1. Vector data count individuals,
// never mere presence, so for vector input the answer is true.
bool HasAbundanceInfo(const DataSet& data);

// Whether the arrays of a data set of this size (the table, its randomized
// copy and the per-sample and per-species arrays) could be held in this
// computer's memory; asked before anything is allocated.
bool TableFitsInMemory(std::int32_t spMax, std::int32_t qdMax);

}  // namespace tavo
