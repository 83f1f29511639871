#pragma once
// Binomial and multinomial draws for bootstraps that make millions of them
// (every pair of hundreds of assemblages, hundreds of replicates each).
// Unlike binomial_deviate.h's one-uniform deviates, a draw here may take a variable
// number of uniforms, which buys a cost that does not grow with the mean:
// inversion from 0 below a mean of 30, and above it Kachitvichyanukul and
// Schmeiser's BTPE (Comm. ACM 31, 1988), a triangle-parallelogram-
// exponential hat with squeezes, exact in distribution. The sequence of
// uniforms depends only on the arguments and the generator's state, so a
// seeded generator still repeats its draws.

#include <cstdint>
#include <span>

#include "random/random_generator.h"

namespace tavo {

// Binomial(trials, p); 0 for trials <= 0 or p <= 0, trials for p >= 1.
// Draws no uniform in those cases, one or more otherwise.
std::int64_t BinomialDraw(RandomGenerator& rng, std::int64_t trials, double p);

// trials items spread over the categories by their weights (which need not
// sum to 1; a zero weight gets nothing), written into counts (its size is
// the weights'): conditional binomials, one per category with a positive
// weight up to the last such category, which takes what is left.
void MultinomialDraw(RandomGenerator& rng, std::int64_t trials, std::span<const double> weights,
                     std::span<std::int64_t> counts);

}  // namespace tavo
