#include "random/binomial_deviate.h"

#include <cmath>

namespace tavo {
namespace {

// Below this mean the pmf at 0, (1-p)^n >= e^-60, is safely representable.
constexpr double kInversionMean = 30.0;

std::int64_t FromZero(double u, std::int64_t n, double p) {
  const double q = 1.0 - p;
  const double ratio = p / q;
  double pk = std::pow(q, static_cast<double>(n));
  std::int64_t k = 0;
  while (u > pk && k < n) {
    u -= pk;
    ++k;
    pk *= ratio * static_cast<double>(n - k + 1) / static_cast<double>(k);
    if (pk == 0.0) break;
  }
  return k;
}

// Visits the mode, then alternately one below and one above, subtracting
// each probability from u until it is spent.
std::int64_t FromMode(double u, std::int64_t n, double p) {
  const double q = 1.0 - p;
  const auto mode = static_cast<std::int64_t>(std::floor(static_cast<double>(n + 1) * p));
  // Double lgamma loses about 1e-11 of the pmf at the mode for a million
  // trials: far below what one uniform of 31 bits resolves.
  const auto x = static_cast<double>(mode);
  const auto trials = static_cast<double>(n);
  const double atMode =
      std::exp(std::lgamma(trials + 1.0) - std::lgamma(x + 1.0) - std::lgamma(trials - x + 1.0) +
               x * std::log(p) + (trials - x) * std::log1p(-p));
  if (u <= atMode) return mode;
  u -= atMode;
  double below = atMode;
  double above = atMode;
  std::int64_t down = mode;
  std::int64_t up = mode;
  while (down > 0 || up < n) {
    if (down > 0) {
      below *= static_cast<double>(down) / static_cast<double>(n - down + 1) * (q / p);
      --down;
      if (u <= below) return down;
      u -= below;
    }
    if (up < n) {
      above *= static_cast<double>(n - up) / static_cast<double>(up + 1) * (p / q);
      ++up;
      if (u <= above) return up;
      u -= above;
    }
    if (below == 0.0 && above == 0.0) break;  // rounding left a crumb of u
  }
  return mode;
}

}  // namespace

std::int64_t BinomialDeviate(RandomGenerator& rng, std::int64_t trials, double p) {
  const double u = rng.UniformDeviate();
  if (trials <= 0 || p <= 0.0) return 0;
  if (p >= 1.0) return trials;
  const bool flipped = p > 0.5;
  const double small = flipped ? 1.0 - p : p;
  const std::int64_t k = static_cast<double>(trials) * small < kInversionMean
                             ? FromZero(u, trials, small)
                             : FromMode(u, trials, small);
  return flipped ? trials - k : k;
}

std::vector<std::int64_t> MultinomialDeviate(RandomGenerator& rng, std::int64_t trials,
                                             std::span<const double> shares) {
  std::vector<double> remaining(shares.size() + 1, 0.0);
  for (std::size_t i = shares.size(); i-- > 0;) remaining[i] = remaining[i + 1] + shares[i];
  std::vector<std::int64_t> counts(shares.size(), 0);
  std::int64_t left = trials;
  for (std::size_t i = 0; i < shares.size(); ++i) {
    const double p = remaining[i] > 0.0 ? shares[i] / remaining[i] : 0.0;
    counts[i] = i + 1 == shares.size() ? left : BinomialDeviate(rng, left, p);
    left -= counts[i];
  }
  return counts;
}

}  // namespace tavo
