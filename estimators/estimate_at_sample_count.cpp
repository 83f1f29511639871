/*
 * Moves an accumulation curve on by one sample and estimates richness from the resulting pool.
 * EstimateAtSampleCount adds row q and counts the pool in one step, then hands both to
 * EstimatePool. There the estimators that need only the counts run first, followed by the
 * bootstrap and the lognormal, which read the per-species vectors. Unless ShufOnlyPooled is set,
 * the pool is built up from call to call, so skipping or repeating a q would corrupt later points.
 */
#include "estimators/estimate_at_sample_count.h"

#include <algorithm>
#include <cassert>

#include "estimators/ace.h"
#include "estimators/bootstrap.h"
#include "estimators/chao.h"
#include "estimators/fisher_alpha.h"
#include "estimators/frequency_counts.h"
#include "estimators/jackknife.h"
#include "estimators/lognormal.h"

namespace tavo {

namespace {

// Cutting the row to the species count keeps the pooling loops, which run over the sample's
// length, inside the pool vectors.
std::span<const std::int32_t> SampleRow(const Table& table, std::int32_t i, std::size_t species) {
  const auto& row = table[static_cast<std::size_t>(i)];
  return std::span<const std::int32_t>(row.data(), std::min(species, row.size()));
}

}  // namespace

void PrepareClasses(CountRecord& record, const RunSettings& settings) {
  // A negative setting would turn into a huge size in the cast, so it is taken as 0.
  const auto ubiq = static_cast<std::size_t>(std::max<std::int64_t>(settings.UbiqClasses, 0));
  const auto freq = static_cast<std::size_t>(std::max<std::int64_t>(settings.FreqClasses, 0));
  // An array that already fits keeps its old values here; PoolTally::Store clears it before
  // writing.
  if (record.Ubiq.size() != ubiq) record.Ubiq.assign(ubiq, 0.0);
  if (record.Freq.size() != freq) record.Freq.assign(freq, 0.0);
}

void EstimatePool(const CountRecord& counts, EstimateRecord& estimate, std::int32_t q,
                  const RunSettings& settings, std::span<const std::int32_t> PooledAbundance,
                  std::span<const std::int32_t> Incidence, const BootstrapTerms* bootstrapTerms) {
  const int m = q + 1;
  EstimateFromCounts(counts, estimate, q, settings);
  if (bootstrapTerms)
    Bootstrap(counts, estimate, Incidence, m, *bootstrapTerms);
  else
    Bootstrap(counts, estimate, Incidence, m);
  LnEstimate(PooledAbundance, estimate);
}

void EstimateFromCounts(const CountRecord& counts, EstimateRecord& estimate, std::int32_t q,
                        const RunSettings& settings) {
  // The tolerance applies to successive values of S / alpha, not to alpha itself.
  estimate.FAlpha = FisherAlpha(counts.Inds, counts.Sobs, 0.001);
  Chao1(counts, estimate);
  Chao2(counts, estimate);
  Jackknife(counts, estimate, q + 1, settings.Interpolate);
  Ace(counts, estimate, q, settings);
  Ice(counts, estimate, q, settings);
}

void EstimateAtSampleCount(const Table& shuffled, const RunSettings& settings, std::int32_t q,
                           std::span<std::int32_t> PooledAbundance,
                           std::span<std::int32_t> Incidence, CountRecord& counts,
                           EstimateRecord& estimate, const BootstrapTerms* bootstrapTerms) {
  // A point beyond the table is a caller's bug, not a case to count.
  assert(q >= 0 && static_cast<std::size_t>(q) < shuffled.size());
  const std::size_t species = std::min(PooledAbundance.size(), Incidence.size());
  const auto pooled = PooledAbundance.first(species);
  const auto incidence = Incidence.first(species);
  // The sizes must be right before counting, since the tally is set up from this record and copies
  // its classes into these arrays.
  PrepareClasses(counts, settings);
  if (settings.ShufOnlyPooled) {
    std::fill(pooled.begin(), pooled.end(), 0);
    std::fill(incidence.begin(), incidence.end(), 0);
    // Row q is left out because CountSampleIntoPool adds it below: for q = 3, rows 0 to 2 are
    // pooled here and the fourth there.
    for (std::int32_t i = 0; i < q; ++i)
      AddSampleToPool(SampleRow(shuffled, i, species), pooled, incidence);
  }
  CountSampleIntoPool(SampleRow(shuffled, q, species), pooled, incidence, counts);
  EstimatePool(counts, estimate, q, settings, pooled, incidence, bootstrapTerms);
}

}  // namespace tavo
