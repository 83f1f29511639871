#pragma once
// Extrapolation by saturating curves of observed species S against pooled
// individuals x, all of the form S(x) = P^(1 - h(x)) with h falling from 1
// towards 0, so that S rises from 1 (at x = 1) towards the asymptote P, the
// estimated richness:
//
//   F3: h = exp(-q (ln x)^2)        parameters P, q
//   F5: h = x^(-q x^q)              parameters P, q
//   F6: h = a^(x^q - 1)             parameters P, q, a
//
// Each is fitted by least squares to the curve's points 0..q. A fit that
// fails (or throws) stores -1 in its P field and leaves its other fields as
// they were; a non-finite result reported as success is stored unchanged.
// The run argument only labels the trace line.

#include <cstdint>
#include <span>

#include "estimators/fitting_state.h"
#include "estimators/sample_count_records.h"

namespace tavo {

void F3Fit(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
           std::int32_t run);
void F5Fit(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
           std::int32_t run);
void F6Fit(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
           std::int32_t run);

}  // namespace tavo
