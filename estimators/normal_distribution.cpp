/*
 * Approximates erf by a polynomial and scales its argument by 1/sqrt(2) to obtain standard normal
 * probabilities.
 */
#include "estimators/normal_distribution.h"

#include <cmath>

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
  // Here e approximates erfc(|x|); the odd symmetry erf(-x) = -erf(x) supplies negative arguments.
  return x >= 0.0 ? 1.0 - e : e - 1.0;
}

double NormalCdf(double z) { return Erf(0.7071067812 * z) / 2.0 + 0.5; }

// For z >= 0; z = 1.96 gives about 0.05.
double NormalTwoSidedTail(double z) { return 1.0 - Erf(0.7071067812 * z); }

}  // namespace tavo
