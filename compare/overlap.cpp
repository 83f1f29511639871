/*
 * Turns precomputed sums and shares into overlap values: the second-order ones go through beta,
 * Horn's divide accumulated terms by the entropy of the weights.
 */
#include "compare/overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavo {

double Clip(double x) {
  // Without this test, std::max(0.0, x) would turn NaN into 0.
  if (std::isnan(x)) return x;
  return std::min(1.0, std::max(0.0, x));
}

Overlaps SecondOrderOverlaps(double cross, double squares, int n) {
  if (squares <= 0.0) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  // Through beta = gamma/alpha, as the definitions run: the last digits of
  // a distance near 0 depend on the route.
  const double beta = n * squares / (squares + cross);
  // For n = 2, squares = 3 and cross = 1, beta is 1.5 and the results are 1/3 and 1/2.
  return {(1.0 / beta - 1.0 / n) / (1.0 - 1.0 / n), (n - beta) / (n - 1.0)};
}

HornValues HornOverlap(std::span<const HornPart> parts) {
  HornValues h;
  double seen = 0.0;
  double corrected = 0.0;
  for (const HornPart& p : parts) {
    // A zero weight would give 0 * log(0), a NaN that spoils both sums.
    if (p.weight <= 0.0) continue;
    const double own = -p.weight * std::log(p.weight);
    h.entropyOfWeights += own;
    seen += (1.0 - p.sharedShare) * own + p.divergence;
    corrected += std::max(0.0, 1.0 - p.sharedShare - p.missedShare) * own + p.divergence;
  }
  h.observed = 1.0 - seen / h.entropyOfWeights;
  h.estimate = 1.0 - corrected / h.entropyOfWeights;
  return h;
}

double MissedShare(double g1, double g2, double shareSeenOnceElsewhere) {
  return g1 / (2.0 * (g2 == 0.0 ? 1.0 : g2)) * shareSeenOnceElsewhere;
}

}  // namespace tavo
