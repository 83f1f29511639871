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
#include "runs/result_records.h"

namespace tavo {

// A row of the ".sum" file as values. The observed species have only a mean
// and a variance; a fit, made once on the mean curve, has no variance and no
// share of runs over zeta. The file prints nothing, or NA, for those, and
// here they are NaN.
struct SummaryRow {
  enum class Kind { kObserved, kEstimator, kFit };
  Kind kind = Kind::kEstimator;
  std::string name;  // "Sobs", "Boot", "JK1", "MMm"...
  double mean = 0.0;
  double variance = 0.0;
  double deviation = 0.0;
  double percentDeviation = 0.0;
  double percentOver = 0.0;  // of the runs, over zeta
  double closeness = 0.0;    // QPClose
};

// The rows under the header, with all samples pooled; none for empty tables.
std::vector<SummaryRow> SumFileRows(const RunStatistics& stats, const RunSettings& settings);

// runsHeld is the number of runs the tables hold (Runs, or 1 with separate
// output files); outName the name of the ".out" file of the same batch.
std::string SumFileText(const RunStatistics& stats, const DataSet& data,
                        const RunSettings& settings, std::int32_t runsHeld,
                        const std::string& outName);

}  // namespace tavo
