#pragma once
// Michaelis-Menten richness estimates from the mean accumulation curve: the
// asymptote Smax of S(x) = Smax x / (B + x) and the half-saturation
// constant B.
//
// MMm is the closed-form estimate on observed species against pooled samples
// (Raaijmakers 1987, Biometrics 43: the maximum-likelihood solution in the
// Eadie-Hofstee form, X = S/m against Y = S). MMFm is the least-squares fit on observed species
// against pooled individuals.

#include <cstdint>
#include <span>

#include "estimators/fitting_state.h"
#include "estimators/sample_count_records.h"

namespace tavo {

// From the curve's points 0..q: MMm and MMm_B. A zero denominator gives a
// non-finite value, stored as it is.
void MMm(std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q);

// From the curve's points 0..q: MMFm and MMFm_B on success; on a failed fit
// (or any exception inside it) MMFm = -1 and MMFm_B keeps its value. The run
// only labels the trace line.
void MMFm(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
          std::int32_t run);

}  // namespace tavo
