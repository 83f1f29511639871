#pragma once
// The curve fits to the mean accumulation curve of a batch: at every sample
// count q = 1 .. Q-1, on the CountMean points 0 .. q, the saturation fits
// F3, F5 and F6 (when CalcF3F5F6 is set) and the two Michaelis-Menten
// estimates MMm and MMFm (always; CalcMMFitted only selects the output).
//
// The sample counts are independent and may be fitted in parallel; each
// fit's trace goes to a buffer of its own and the buffers reach the debug
// file in the order of q, so "tavo.dbg" reads as if fitted one by one.

#include <vector>

#include "core/debug_file.h"
#include "core/settings.h"
#include "runs/result_records.h"
#include "threads/worker_pool.h"

namespace tavo {

// On the pool's threads, handing out the sample counts one by one (the later
// ones cost more, having more points).
void FitMeanCurve(const std::vector<CountRecord>& curve, std::vector<FitRecord>& fits,
                  const RunSettings& settings, DebugFile& debug, WorkerPool& pool);
// The same on threads of its own, as many as there are cores.
void FitMeanCurve(const std::vector<CountRecord>& curve, std::vector<FitRecord>& fits,
                  const RunSettings& settings, DebugFile& debug);

}  // namespace tavo
