#pragma once
// Operations on the data set of G: totals, the abundance check, the working
// arrays of the randomization, and clearing.

#include <functional>

#include "core/dataset.h"
#include "core/debug_file.h"
#include "core/message_log.h"

namespace tavo {

// Matrix input: SampleSizes, TotalInds, RelAbund and SobsTotal from Matrix.
// Fails (logged) when TotalInds would not fit in a signed 32-bit integer.
bool ComputeTotals(GlobalRecord& G, MessageLog& log);

// True when any cell of Matrix is above 1. Vector data count individuals,
// never mere presence, so for vector input the answer is true.
bool HasAbundanceInfo(const GlobalRecord& G);

// After a successful read: opens the debug file anew, sets OutFile and
// QAFile to none, and sizes ShufMatrix, ShufRelAbund and ShufSizes.
void PrepareWorkArrays(GlobalRecord& G, DebugFile& debug);

// Closes the data set's files and the debug file, frees its arrays, then
// calls emptyResultTables (the result tables live in runs/, above the core).
// The caller sets the load state to 0.
void ClearDataSet(GlobalRecord& G, DebugFile& debug,
                  const std::function<void()>& emptyResultTables = {});

}  // namespace tavo
