#pragma once
// The ".sum" file: for every estimator, the statistics over runs with all
// samples pooled (the last sample count), in the six columns RMean, RVar,
// RDev, RPDev, RPOver and QPClose. Every label and field is ten characters
// wide, so the rows line up under the column header.

#include <cstdint>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/settings.h"
#include "tavo/run_results.h"  // RunStatistics, SummaryRow

namespace tavo {

// The rows under the header, with all samples pooled; none for empty tables.
std::vector<SummaryRow> SumFileRows(const RunStatistics& stats, const RunSettings& settings);

// runsHeld is the number of runs the tables hold (Runs, or 1 with separate
// output files); outName the name of the ".out" file of the same batch.
std::string SumFileText(const RunStatistics& stats, const DataSet& data,
                        const RunSettings& settings, std::int32_t runsHeld,
                        const std::string& outName);

}  // namespace tavo
