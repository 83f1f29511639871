#pragma once
// Statistics over the runs of one output file: mean and variance of every
// estimator, its deviation and percent deviation from the true species count
// zeta (SobsTotal), the share of runs that overestimate zeta, the curve fits
// to the mean accumulation curve, and how close each mean curve stays to its
// end point (QPClose).

#include "core/dataset.h"
#include "core/debug_file.h"
#include "core/settings.h"
#include "runs/result_records.h"
#include "threads/worker_pool.h"

namespace tavo {

// True when value lies within frac of ref: |ref * frac| either side, both
// bounds inclusive.
bool IsWithinFraction(double ref, double value, double frac);

// Fills every member of stats except CountMean and CountVar, which
// FinalizeCounts must have computed (the fits read CountMean). The fits
// write their trace to debug, and run on the pool's threads when given one.
void FinalizeStatistics(const RunResults& results, RunStatistics& stats, const DataSet& data,
                        const RunSettings& settings, DebugFile& debug, WorkerPool* pool = nullptr);

}  // namespace tavo
