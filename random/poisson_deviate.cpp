// Poisson deviates after Ahrens and Dieter, algorithm PD (ACM TOMS 8, 1982),
// with its higher-precision coefficients, and the negative binomial deviate
// as a gamma mixture of Poissons.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "random/deviates.h"

namespace tavo {
namespace {

constexpr int kTableSize = 35;

// Truncation toward zero; a value beyond the 32-bit range saturates instead
// of overflowing the conversion (a huge mean from an extreme aggregation).
std::int32_t Truncate(double x) {
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  if (!(x < kMax)) return std::numeric_limits<std::int32_t>::max();
  if (x <= -kMax) return -std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(x);
}

// Case B: inversion by table look-up. The cumulative table pp[1..35] grows
// only as far as a draw needs it. Searching from min(l, m) when u > 0.458 is
// safe because the cumulative probability below the mode is under 0.458 for
// every mean below 10.
std::int32_t PoissonSmallMean(RandomGenerator& rng, double mu) {
  const int m = std::max(1, static_cast<int>(mu));
  const double p0 = std::exp(-mu);
  double p = p0, q = p0;
  std::array<double, kTableSize + 1> pp{};
  int l = 0;
  for (;;) {
    const double u = rng.UniformDeviate();
    if (u <= p0) return 0;
    if (l > 0) {
      const int j = u <= 0.458 ? 1 : std::min(l, m);
      for (int k = j; k <= l; ++k)
        if (u <= pp[k]) return k;
      if (l == kTableSize) continue;
    }
    for (int k = l + 1; k <= kTableSize; ++k) {
      p *= mu / k;
      q += p;
      pp[k] = q;
      if (u <= q) return k;
    }
    l = kTableSize;
  }
}

// Constants of the exact acceptance test (PD step P).
struct PdStepP {
  PdStepP(double mu, double s) {
    omega = 0.3989423 / s;
    const double b1 = 0.0416666666667 / mu;
    const double b2 = 0.3 * b1 * b1;
    c3 = 0.1428571 * b1 * b2;
    c2 = b2 - 15 * c3;
    c1 = b1 - 6 * b2 + 45 * c3;
    c0 = 1 - b1 + 3 * b2 - 15 * c3;
    c = 0.1069 / mu;
  }
  double omega, c3, c2, c1, c0, c;
};

struct PdF {
  double px, py, fx, fy;
};

// Procedure F: px, py give the Poisson probability of K, fx, fy the hat.
PdF ProcedureF(const PdStepP& P, double mu, double s, std::int32_t K, double difmuk) {
  static constexpr double kFactorial[] = {1, 1, 2, 6, 24, 120, 720, 5040, 40320, 362880};
  static constexpr double kA[] = {-0.5000000002, 0.3333333343, -0.2499998565, 0.1999997049,
                                  -0.1666848753, 0.1428833286, -0.1241963125, 0.1101687109,
                                  -0.1142650302, 0.1055093006};
  PdF f{};
  if (K < 10) {
    f.px = -mu;
    f.py = std::exp(K * std::log(mu)) / kFactorial[K];
  } else {
    double delta = 0.083333333333 / K;
    delta = delta - 4.8 * delta * delta * delta * (1 - 1 / (3.5 * K * static_cast<double>(K)));
    const double v = difmuk / K;
    if (std::fabs(v) <= 0.25) {
      double sum = kA[9];
      for (int i = 8; i >= 0; --i) sum = kA[i] + v * sum;
      f.px = K * v * v * sum - delta;
    } else {
      f.px = K * std::log(1 + v) - difmuk - delta;
    }
    f.py = 0.3989422804 / std::sqrt(static_cast<double>(K));
  }
  const double x = (0.5 - difmuk) / s;
  const double x2 = x * x;
  f.fx = -x2 / 2;
  f.fy = P.omega * (((P.c3 * x2 + P.c2) * x2 + P.c1) * x2 + P.c0);
  return f;
}

// Case A: normal sample (step N) with squeeze (step S) and exact test
// (step Q); failing those, double-exponential rejection (steps E and H).
std::int32_t PoissonLargeMean(RandomGenerator& rng, double mu) {
  const double s = std::sqrt(mu);
  const double d = 6 * mu * mu;
  const std::int32_t L = Truncate(mu - 1.1484);

  const double g = mu + s * NormalDeviate(rng);
  std::int32_t K = 0;
  double difmuk = 0, u = 0;
  if (g >= 0) {
    K = Truncate(g);
    if (K >= L) return K;
    u = rng.UniformDeviate();
    difmuk = mu - K;
    if (d * u >= difmuk * difmuk * difmuk) return K;
  }
  const PdStepP P(mu, s);
  if (g >= 0) {
    const PdF f = ProcedureF(P, mu, s, K, difmuk);
    if ((1 - u) * f.fy <= f.py * std::exp(f.px - f.fx)) return K;
  }
  for (;;) {
    const double e = -std::log(rng.UniformDeviate());
    u = 2 * rng.UniformDeviate() - 1;
    const double t = u >= 0 ? 1.8 + e : 1.8 - e;
    if (t <= -0.6744) continue;
    K = Truncate(mu + s * t);
    difmuk = mu - K;
    const PdF f = ProcedureF(P, mu, s, K, difmuk);
    if (P.c * std::fabs(u) > f.py * std::exp(f.px + e) - f.fy * std::exp(f.fx + e)) continue;
    return K;
  }
}

}  // namespace

std::int32_t PoissonDeviate(RandomGenerator& rng, double mu) {
  return mu < 10 ? PoissonSmallMean(rng, mu) : PoissonLargeMean(rng, mu);
}

std::int32_t NegBinomialDeviate(RandomGenerator& rng, double m, double k) {
  const double p = k / (m + k);
  double ratio = (1 - p) / p;
  // With k many orders above m, p rounds to 1 and the ratio to 0, which
  // would make every deviate 0; the ratio is m / k by definition.
  if (ratio == 0 && m > 0) ratio = m / k;
  const double g = GammaDeviate(rng, k);
  return PoissonDeviate(rng, g * ratio);
}

}  // namespace tavo
