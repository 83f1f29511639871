#pragma once
// The standard normal quantile, for the z of a confidence level.

namespace tavo {

// x with Phi(x) = p, for 0 < p < 1; accurate to about 1e-15.
double NormalQuantile(double p);

// The two-sided z of a confidence level in (0, 1): 1.959963984540054 for 0.95.
// Taken from the lower tail, whose probability (1 - level)/2 is exact: the
// upper one, 0.5 + level/2, rounds to 1 for a level within 1e-16 of 1, and
// its quantile to NaN.
inline double IntervalZ(double level) { return -NormalQuantile((1.0 - level) / 2.0); }

}  // namespace tavo
