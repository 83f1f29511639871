#include "random/binomial_draw.h"

#include <array>
#include <cmath>

namespace tavo {
namespace {

// Below this mean inversion walks fewer steps than BTPE costs.
constexpr double kBtpeMean = 30.0;

// 1/k for the steps of inversion: a multiplication instead of a division.
constexpr std::array<double, 64> kReciprocals = [] {
  std::array<double, 64> r{};
  for (std::size_t k = 1; k < r.size(); ++k) r[k] = 1.0 / static_cast<double>(k);
  return r;
}();

double Reciprocal(std::int64_t k) {
  return k < static_cast<std::int64_t>(kReciprocals.size()) ? kReciprocals[k]
                                                            : 1.0 / static_cast<double>(k);
}

// From 0 upwards: with a mean below 30 the walk is short. A uniform that
// rounding leaves unspent past any likely count is drawn again.
std::int64_t Inversion(RandomGenerator& rng, std::int64_t n, double p) {
  const double q = 1.0 - p;
  const double s = p / q;
  const double a = s * static_cast<double>(n + 1);
  const double atZero = std::exp(static_cast<double>(n) * std::log1p(-p));
  const std::int64_t bound = std::min<std::int64_t>(n, 110);
  for (;;) {
    double u = rng.UniformDeviate();
    double pk = atZero;
    std::int64_t k = 0;
    while (u > pk) {
      u -= pk;
      if (++k > bound) break;
      pk *= a * Reciprocal(k) - s;
    }
    if (k <= bound) return k;
  }
}

// The tail of Stirling's series for ln x!, x2 = x * x.
double StirlingTail(double x, double x2) {
  return (13860.0 - (462.0 - (132.0 - (99.0 - 140.0 / x2) / x2) / x2) / x2) / x / 166320.0;
}

// pmf(y) / pmf(m) >= v, by the ratios of successive terms, (n - i + 1) p /
// (i q): for y near the mode (at most 20 steps, no overflow), their
// numerators and denominators multiplied apart and divided once.
bool AcceptExplicitly(double n, double p, double q, double m, double y, double v) {
  double up = 1.0, down = 1.0;
  for (double i = m + 1.0; i <= y; ++i) up *= (n - i + 1.0) * p, down *= i * q;
  for (double i = y + 1.0; i <= m; ++i) up *= i * q, down *= (n - i + 1.0) * p;
  return v * down <= up;
}

struct BtpeHat {
  double n, p, q, npq, m, xm, xl, xr, c, laml, lamr, p1, p2, p3, p4;
};

BtpeHat HatOf(std::int64_t trials, double p) {
  BtpeHat h{};
  h.n = static_cast<double>(trials);
  h.p = p;
  h.q = 1.0 - p;
  h.npq = h.n * p * h.q;
  const double fm = h.n * p + p;
  h.m = std::floor(fm);
  h.p1 = std::floor(2.195 * std::sqrt(h.npq) - 4.6 * h.q) + 0.5;
  h.xm = h.m + 0.5;
  h.xl = h.xm - h.p1;
  h.xr = h.xm + h.p1;
  h.c = 0.134 + 20.5 / (15.3 + h.m);
  double a = (fm - h.xl) / (fm - h.xl * p);
  h.laml = a * (1.0 + 0.5 * a);
  a = (h.xr - fm) / (h.xr * h.q);
  h.lamr = a * (1.0 + 0.5 * a);
  h.p2 = h.p1 * (1.0 + 2.0 * h.c);
  h.p3 = h.p2 + h.c / h.laml;
  h.p4 = h.p3 + h.c / h.lamr;
  return h;
}

// Far from the mode: bounds on ln(pmf(y)/pmf(m)) first, Stirling's formula
// only when v falls between them.
bool AcceptFar(const BtpeHat& h, double y, double v) {
  const double k = std::abs(y - h.m);
  const double rho = (k / h.npq) * ((k * (k / 3.0 + 0.625) + 0.1666666666666) / h.npq + 0.5);
  const double t = -k * k / (2.0 * h.npq);
  const double lv = std::log(v);
  if (lv < t - rho) return true;
  if (lv > t + rho) return false;
  const double x1 = y + 1.0, f1 = h.m + 1.0, z = h.n + 1.0 - h.m, w = h.n - y + 1.0;
  const double bound = h.xm * std::log(f1 / x1) + (h.n - h.m + 0.5) * std::log(z / w) +
                       (y - h.m) * std::log(w * h.p / (x1 * h.q)) + StirlingTail(f1, f1 * f1) +
                       StirlingTail(z, z * z) + StirlingTail(x1, x1 * x1) + StirlingTail(w, w * w);
  return lv <= bound;
}

// p <= 1/2 and a mean of at least 30. Two uniforms a try; most tries end in
// the triangle, accepted without a logarithm.
std::int64_t Btpe(RandomGenerator& rng, std::int64_t trials, double p) {
  const BtpeHat h = HatOf(trials, p);
  for (;;) {
    const double u = rng.UniformDeviate() * h.p4;
    double v = rng.UniformDeviate();
    if (u <= h.p1) return static_cast<std::int64_t>(std::floor(h.xm - h.p1 * v + u));
    double y;
    if (u <= h.p2) {  // the parallelograms
      const double x = h.xl + (u - h.p1) / h.c;
      v = v * h.c + 1.0 - std::abs(h.m - x + 0.5) / h.p1;
      if (v > 1.0) continue;
      y = std::floor(x);
    } else if (u <= h.p3) {  // the left exponential tail
      y = std::floor(h.xl + std::log(v) / h.laml);
      if (y < 0.0) continue;
      v = v * (u - h.p2) * h.laml;
    } else {  // the right one
      y = std::floor(h.xr - std::log(v) / h.lamr);
      if (y > h.n) continue;
      v = v * (u - h.p3) * h.lamr;
    }
    const double k = std::abs(y - h.m);
    const bool near = k <= 20.0 || k >= h.npq / 2.0 - 1.0;
    if (near ? AcceptExplicitly(h.n, h.p, h.q, h.m, y, v) : AcceptFar(h, y, v))
      return static_cast<std::int64_t>(y);
  }
}

}  // namespace

std::int64_t BinomialDraw(RandomGenerator& rng, std::int64_t trials, double p) {
  if (trials <= 0 || p <= 0.0) return 0;
  if (p >= 1.0) return trials;
  const bool flipped = p > 0.5;
  const double small = flipped ? 1.0 - p : p;
  const std::int64_t k = static_cast<double>(trials) * small < kBtpeMean
                             ? Inversion(rng, trials, small)
                             : Btpe(rng, trials, small);
  return flipped ? trials - k : k;
}

void MultinomialDraw(RandomGenerator& rng, std::int64_t trials, std::span<const double> weights,
                     std::span<std::int64_t> counts) {
  std::size_t last = weights.size();
  while (last > 0 && !(weights[last - 1] > 0.0)) counts[--last] = 0;
  // What subtracting leaves may drift below the next weight by a rounding;
  // the share is then 1 and that category takes what is left.
  double remaining = 0.0;
  for (std::size_t i = 0; i < last; ++i) remaining += weights[i] > 0.0 ? weights[i] : 0.0;
  std::int64_t left = trials;
  for (std::size_t i = 0; i < last; ++i) {
    if (!(weights[i] > 0.0) || left == 0) {
      counts[i] = 0;
      continue;
    }
    if (i + 1 == last) {
      counts[i] = left;
      break;
    }
    counts[i] = BinomialDraw(rng, left, weights[i] / remaining);
    left -= counts[i];
    remaining -= weights[i];
  }
}

}  // namespace tavo
