#pragma once
// The standard normal quantile, for the z of a confidence level.

namespace tavo {

// x with Phi(x) = p, for 0 < p < 1; accurate to about 1e-15.
double NormalQuantile(double p);

// The two-sided z of a confidence level in (0, 1): 1.959963984540054 for 0.95.
inline double IntervalZ(double level) { return NormalQuantile(0.5 + level / 2.0); }

}  // namespace tavo
