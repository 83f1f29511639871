#pragma once
// Binomial and multinomial deviates on the RandomGenerator, for the
// diversity bootstrap's replicates. Each binomial consumes exactly one
// uniform, so a replicate's draws follow one fixed order. Kept apart from
// binomial_draw.h on purpose: that sequence of uniforms fixes the bytes of
// every diversity report.

#include <cstdint>
#include <span>
#include <vector>

#include "random/random_generator.h"

namespace tavo {

// Binomial(trials, p) by inversion of one uniform: from 0 upwards when the
// mean is small, outwards from the mode otherwise (Kemp's modal search), so
// the work grows with the standard deviation, not with the trials.
std::int64_t BinomialDeviate(RandomGenerator& rng, std::int64_t trials, double p);

// trials items spread over the categories with the given shares (summing to
// 1): sequential conditional binomials, one per category.
std::vector<std::int64_t> MultinomialDeviate(RandomGenerator& rng, std::int64_t trials,
                                             std::span<const double> shares);

}  // namespace tavo
