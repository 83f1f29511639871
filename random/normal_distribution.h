#pragma once
// The standard normal distribution: its distribution function, for the
// jackknife's p and the lognormal's expected octaves, and its quantile, for
// the z of a confidence level.
//
// The two rest on different error functions and are not inverses to the
// last bit: the distribution function is a polynomial of fractional error
// 1.2e-7, whose digits the .out reports carry, and the quantile is refined
// on the library's erfc to full precision, which the diversity and
// comparison intervals need. Each keeps the bytes of the reports that use
// it.

namespace tavo {

// erf(x) by the Chebyshev-fitted complementary error function of Press et
// al. (Numerical Recipes in C, 2nd ed., erfcc), fractional error below
// 1.2e-7. This polynomial, not the library erf, so results match the
// published tables the program was checked against.
double Erf(double x);

// P(Z <= z) for a standard normal Z.
double NormalCdf(double z);

// P(|Z| >= z) for a standard normal Z.
double NormalTwoSidedTail(double z);

// x with Phi(x) = p, for 0 < p < 1; accurate to about 1e-15.
double NormalQuantile(double p);

// The two-sided z of a confidence level in (0, 1): 1.959963984540054 for 0.95.
// Taken from the lower tail, whose probability (1 - level)/2 is exact: the
// upper one, 0.5 + level/2, rounds to 1 for a level within 1e-16 of 1, and
// its quantile to NaN.
inline double IntervalZ(double level) { return -NormalQuantile((1.0 - level) / 2.0); }

}  // namespace tavo
