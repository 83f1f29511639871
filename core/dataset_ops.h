#pragma once
// Operations on the data set of G: totals, the abundance check, the working
// arrays of the randomization, and clearing.

#include <cstdint>
#include <functional>
#include <string>

#include "core/dataset.h"
#include "core/debug_file.h"
#include "core/message_log.h"

namespace tavo {

// Matrix input: SampleSizes, TotalInds, RelAbund and SobsTotal from Matrix,
// logging the number of individuals. Fails (logged) when that number does
// not fit a signed 32-bit integer or is 0: relative abundances would be
// undefined.
bool ComputeTotals(GlobalRecord& G, MessageLog& log);

// The name of species s (from 0) or sample q: the table's own, or "sp1",
// "sample1"... when the input named none.
std::string SpeciesName(const DataSet& data, std::int32_t s);
std::string SampleName(const DataSet& data, std::int32_t q);

// True when any cell of Matrix is above 1. Vector data count individuals,
// never mere presence, so for vector input the answer is true.
bool HasAbundanceInfo(const GlobalRecord& G);

// Whether the arrays of a data set of this size (the table, its randomized
// copy and the per-sample and per-species arrays) could be held in this
// computer's memory; asked before anything is allocated.
bool TableFitsInMemory(std::int32_t spMax, std::int32_t qdMax);

// The figures a front end shows of the loaded data set.
DataSetFigures FiguresOf(const DataSet& data);

// Closes the debug file, frees the data set's arrays and
// zeroes its counts, then calls emptyResultTables (the result tables live in
// runs/, above the core; empty for a data set that never ran). The caller
// sets the load state to 0. The settings of G are left as they are.
void ClearDataSet(GlobalRecord& G, DebugFile& debug,
                  const std::function<void()>& emptyResultTables = {});

}  // namespace tavo
