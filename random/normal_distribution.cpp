/*
 * Evaluates the normal distribution in both directions by two independent routes. The distribution
 * function and the two-sided tail scale their argument by 1/sqrt(2) and go through the polynomial
 * Erf, while the quantile takes a piecewise rational starting value and corrects it once against
 * std::erfc. No state is kept between calls.
 */
#include "random/normal_distribution.h"

#include <cmath>
#include <numbers>

namespace tavo {

double Erf(double x) {
  const double z = std::fabs(x);
  const double t = 1.0 / (1.0 + 0.5 * z);
  const double e =
      t *
      std::exp(
          -z * z - 1.26551223 +
          t * (1.00002368 +
               t * (0.37409196 +
                    t * (0.09678418 +
                         t * (-0.18628806 +
                              t * (0.27886807 + t * (-1.13520398 +
                                                     t * (1.48851587 + t * (-0.82215223 +
                                                                            t * 0.17087277)))))))));
  // e approximates erfc(|x|), so the sign of x is restored here. At x = 0 the coefficients sum to
  // about 3e-8, so the result is about -3e-8, not exactly 0.
  return x >= 0.0 ? 1.0 - e : e - 1.0;
}

double NormalCdf(double z) { return Erf(0.7071067812 * z) / 2.0 + 0.5; }

// Needs z >= 0: below 0 Erf turns negative and the result exceeds 1.
double NormalTwoSidedTail(double z) { return 1.0 - Erf(0.7071067812 * z); }

namespace {

// Acklam's rational approximation (relative error 1.15e-9), the start of one
// Halley step on erfc that brings it to full double precision.
double RoughQuantile(double p) {
  static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                                 -2.759285104469687e+02, 1.383577518672690e+02,
                                 -3.066479806614716e+01, 2.506628277459239e+00};
  static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                                 -1.556989798598866e+02, 6.680131188771972e+01,
                                 -1.328068155288572e+01};
  static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                                 -2.400758277161838e+00, -2.549732539343734e+00,
                                 4.374664141464968e+00,  2.938163982698783e+00};
  static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01,
                                 2.445134137142996e+00, 3.754408661907416e+00};
  constexpr double kLow = 0.02425;
  // p = 0.025 still takes the central formula; p = 0.005 takes the tail one, with q about 3.26.
  if (p < kLow || p > 1.0 - kLow) {
    const double q = std::sqrt(-2.0 * std::log(p < kLow ? p : 1.0 - p));
    const double x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
                     ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1.0);
    // The fit yields the negative lower-tail value; symmetry gives the upper one.
    return p < kLow ? x : -x;
  }
  const double q = p - 0.5;
  const double r = q * q;
  return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
         (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1.0);
}

}  // namespace

double NormalQuantile(double p) {
  const double x = RoughQuantile(p);
  const double error = 0.5 * std::erfc(-x / std::numbers::sqrt2) - p;
  // Dividing the error in p by the density at x turns it into a Newton step in x.
  const double u = error * std::sqrt(2.0 * std::numbers::pi) * std::exp(x * x / 2.0);
  return x - u / (1.0 + x * u / 2.0);
}

}  // namespace tavo
