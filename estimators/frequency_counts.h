#pragma once
// The data-side counts of the pool along the accumulation curve: observed
// species, individuals, the species added by the newest sample, and the
// abundance and incidence classes up to the rare/infrequent cutoff.

#include <cstdint>
#include <span>

#include "estimators/sample_count_records.h"

namespace tavo {

// Adds a sample to the pool without counting.
void AddSampleToPool(std::span<const std::int32_t> sample, std::span<std::int32_t> pooled,
                     std::span<std::int32_t> incidence);

// Adds the sample to the pool and writes the counts of the resulting pool
// into record, whose Ubiq and Freq arrays already have their class lengths.
// Species at or beyond a class array's length are in no class of it.
void CountSampleIntoPool(std::span<const std::int32_t> sample, std::span<std::int32_t> pooled,
                         std::span<std::int32_t> incidence, CountRecord& record);

}  // namespace tavo
