#pragma once
// The incidence-based bootstrap richness estimator (Smith and van Belle
// 1984): S plus, over the observed species, the chance (1 - y_k/m)^m that a
// bootstrap sample of m samples misses species k.

#include <cstdint>
#include <span>

#include "estimators/sample_count_records.h"

namespace tavo {

// incidence[k] = y_k, the pooled samples holding species k; m pooled samples.
void Bootstrap(const CountRecord& counts, EstimateRecord& estimate,
               std::span<const std::int32_t> incidence, int m);

}  // namespace tavo
