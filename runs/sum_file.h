#pragma once
// The ".sum" file: for every estimator, the statistics over runs with all
// samples pooled (the last sample count), in the six columns RMean, RVar,
// RDev, RPDev, RPOver and QPClose. Every label and field is ten characters
// wide, so the rows line up under the column header.

#include <cstdint>
#include <string>

#include "core/dataset.h"
#include "core/message_log.h"
#include "core/settings.h"
#include "runs/result_records.h"

namespace tavo {

// runsHeld is the number of runs the tables hold (Runs, or 1 with separate
// output files); outName the name of the ".out" file of the same batch.
std::string SumFileText(const RunStatistics& stats, const DataSet& data,
                        const RunSettings& settings, std::int32_t runsHeld,
                        const std::string& outName);

// Writes OutputName<f>.sum; false, with a message naming it, on failure.
bool WriteSumFile(const RunStatistics& stats, const DataSet& data, const RunSettings& settings,
                  std::int32_t runsHeld, std::int32_t f, const std::string& outName,
                  MessageLog& log);

}  // namespace tavo
