#pragma once
// The tail of the Shannon estimator of Chao, Wang and Jost (2013): the part
// of the entropy carried by the species the sample missed, R/f1 * N =
// sum over j >= 0 of A^(j+1) / (N + j). With A close to 1 (many singletons,
// few doubletons) the series needs about 40 / (1 - A) terms, millions for a
// large sample, so it is summed in whichever of three forms is both short
// and accurate there.

#include <cstdint>

namespace tavo {

// 0 <= factor < 1 (A), size >= 1 (N).
double ShannonTailSeries(double factor, std::int64_t size);

// e^z E1(z) for z > 0, E1 the exponential integral: the integral of
// e^(-t) / t from z to infinity.
double ScaledExponentialIntegral(double z);

}  // namespace tavo
