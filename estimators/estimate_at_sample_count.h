#pragma once
// The per-run estimator driver: at each point q of the accumulation curve
// (q + 1 samples pooled) it counts the pool and computes every per-run
// estimator into the records it is handed.

#include <cstdint>
#include <span>

#include "core/dataset.h"
#include "core/settings.h"
#include "estimators/bootstrap.h"
#include "estimators/sample_count_records.h"

namespace tavo {

// Called for q = 0 .. rows - 1 in increasing order within a run, over the
// run's shuffled table. PooledAbundance and Incidence (one entry per species,
// zeroed by the caller at the start of the run) carry the pool from one call
// to the next. With ShufOnlyPooled the first q + 1 rows may be reshuffled
// between calls, so the pool is rebuilt from them at every call. The class
// arrays of counts are sized from the settings when they do not fit yet.
// bootstrapTerms, when given, is the job's table of bootstrap terms (the
// same values, computed once).
void EstimateAtSampleCount(const Table& shuffled, const RunSettings& settings, std::int32_t q,
                           std::span<std::int32_t> PooledAbundance,
                           std::span<std::int32_t> Incidence, CountRecord& counts,
                           EstimateRecord& estimate,
                           const BootstrapTerms* bootstrapTerms = nullptr);

// The estimators of one pool, in the driver's order: Fisher's alpha, Chao1,
// Chao2, the jackknives with Burnham and Overton's choice, the bootstrap,
// ACE, ICE and the lognormal estimator.
void EstimatePool(const CountRecord& counts, EstimateRecord& estimate, std::int32_t q,
                  const RunSettings& settings, std::span<const std::int32_t> PooledAbundance,
                  std::span<const std::int32_t> Incidence,
                  const BootstrapTerms* bootstrapTerms = nullptr);

// Sizes the class arrays of record from the settings when they differ
// (AllocateResults has sized them already, so the usual call does nothing).
void PrepareClasses(CountRecord& record, const RunSettings& settings);

// The estimators of a pool that need only its counts: Fisher's alpha, Chao1,
// Chao2, the jackknives with Burnham and Overton's choice, ACE and ICE (each
// writes fields of its own, so their order does not matter).
void EstimateFromCounts(const CountRecord& counts, EstimateRecord& estimate, std::int32_t q,
                        const RunSettings& settings);

}  // namespace tavo
