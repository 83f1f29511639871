#pragma once
// The error function and the standard normal helpers built on it.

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

}  // namespace tavo
