#pragma once
// Non-uniform random deviates on the RandomGenerator: standard normal,
// standard gamma, Poisson and negative binomial. The negative binomial feeds
// the aggregated null model and rests on the other three.
//
// Every deviate consumes the generator in a fixed order; runs are
// reproducible only so. The published algorithms keep caches keyed on their
// parameter; these functions recompute the parameter-dependent constants on
// every call instead, which gives the same values in the same order of draws
// and leaves no hidden state behind.

#include <array>
#include <cstdint>

#include "random/random_generator.h"

namespace tavo {

// Standard normal: a rectangle-wedge-tail table method on 128 strips of
// width 1/32 over [0, 4) with a tail beyond 4. One uniform, more only in the
// wedge and tail branches.
double NormalDeviate(RandomGenerator& rng);

// Gamma of shape a > 0 and scale 1: Ahrens and Dieter's GS for a < 1
// (Computing 12, 1974) and GD for a >= 1 (Comm. ACM 25, 1982).
double GammaDeviate(RandomGenerator& rng, double a);

// Poisson of mean mu >= 0: Ahrens and Dieter's PD (ACM TOMS 8, 1982), table
// look-up inversion below a mean of 10, normal approximation with exact
// acceptance test above.
std::int32_t PoissonDeviate(RandomGenerator& rng, double mu);

// Negative binomial of mean m >= 0 and aggregation k > 0, as a gamma-Poisson
// mixture: variance m + m^2 / k. One gamma, then one Poisson.
std::int32_t NegBinomialDeviate(RandomGenerator& rng, double m, double k);

// The normal deviate's tables, exposed for their tests.
const std::array<std::uint8_t, 128>& NormalThresholdTable();
const std::array<std::uint8_t, 128>& NormalAliasTable();
const std::array<std::int32_t, 129>& NormalHeightTable();

}  // namespace tavo
