#pragma once
// The per-run estimator driver: at each point q of the accumulation curve
// (q + 1 samples pooled) it counts the pool and computes every per-run
// estimator into Counts[run][q] and Estimates[run][q].

#include <cstdint>
#include <span>

#include "core/dataset.h"
#include "estimators/bootstrap.h"
#include "runs/result_records.h"

namespace tavo {

// Called for q = 0 .. QdMax - 1 in increasing order within a run, after the
// run's shuffle into G.ShufMatrix. PooledAbundance and Incidence (SpMax
// entries each, zeroed by the run loop at the start of the run) carry the pool
// from one call to the next. With ShufOnlyPooled the first q + 1 rows may be
// reshuffled between calls, so the pool is rebuilt from them at every call.
// bootstrapTerms, when given, is the job's table of bootstrap terms (the
// same values, computed once).
void EstimateAtSampleCount(RunResults& results, std::int32_t q, std::int32_t run,
                           const GlobalRecord& G, std::span<std::int32_t> PooledAbundance,
                           std::span<std::int32_t> Incidence,
                           const BootstrapTerms* bootstrapTerms = nullptr);

// The estimators of one pool, in the driver's order: Fisher's alpha, Chao1,
// Chao2, the jackknives with Burnham and Overton's choice, the bootstrap,
// ACE, ICE and the lognormal estimator.
void EstimatePool(const CountRecord& counts, EstimateRecord& estimate, std::int32_t q,
                  const RunSettings& settings, std::span<const std::int32_t> PooledAbundance,
                  std::span<const std::int32_t> Incidence,
                  const BootstrapTerms* bootstrapTerms = nullptr);

}  // namespace tavo
