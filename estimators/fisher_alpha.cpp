#include "estimators/fisher_alpha.h"

#include <cmath>

namespace tavo {

double FisherAlpha(double N, double S, double tol) {
  double x = 1.0;
  for (;;) {
    const double y = std::log(N * x / S + 1.0);
    // A NaN difference (S = 0, or an infinite N) compares false and ends the
    // iteration, so the loop cannot run away.
    if (!(std::fabs(x - y) > tol)) break;
    x = y;
  }
  return S / x;
}

}  // namespace tavo
