#pragma once
// Operations on a data set: its totals, its names, the abundance check and
// the memory it would take.

#include <cstdint>
#include <string>

#include "core/dataset.h"
#include "core/message_log.h"

namespace tavo {

// Matrix input: SampleSizes, TotalInds, RelAbund and SobsTotal from Matrix,
// logging the number of individuals. Fails (logged) when that number does
// not fit a signed 32-bit integer or is 0: relative abundances would be
// undefined.
bool ComputeTotals(DataSet& data, MessageLog& log);

// The name of species s (from 0) or sample q: the table's own, or "sp1",
// "sample1"... when the input named none.
std::string SpeciesName(const DataSet& data, std::int32_t s);
std::string SampleName(const DataSet& data, std::int32_t q);

// True when any cell of Matrix is above 1. Vector data count individuals,
// never mere presence, so for vector input the answer is true.
bool HasAbundanceInfo(const DataSet& data);

// Whether the arrays of a data set of this size (the table, its randomized
// copy and the per-sample and per-species arrays) could be held in this
// computer's memory; asked before anything is allocated.
bool TableFitsInMemory(std::int32_t spMax, std::int32_t qdMax);

// The figures a front end shows of the loaded data set.
DataSetFigures FiguresOf(const DataSet& data);

}  // namespace tavo
