// Standard gamma deviates after Ahrens and Dieter: algorithm GS (Computing
// 12, 1974) for shapes below 1, algorithm GD (Comm. ACM 25, 1982) for shapes
// of at least 1, the latter with the higher-precision coefficient sets.

#include <cmath>

#include "random/deviates.h"

namespace tavo {
namespace {

constexpr double kInverseE = 0.36787944117144233;

// GS: rejection from a mixture of a power density on [0, 1] and an
// exponential tail beyond 1.
double GammaSmallShape(RandomGenerator& rng, double a) {
  const double b = 1 + kInverseE * a;
  for (;;) {
    const double p = rng.UniformDeviate() * b;
    if (p <= 1) {
      const double x = std::exp(std::log(p) / a);
      if (std::log(rng.UniformDeviate()) <= -x) return x;
    } else {
      const double x = -std::log((b - p) / a);
      if (std::log(rng.UniformDeviate()) <= (a - 1) * std::log(x)) return x;
    }
  }
}

// GD's constants that depend on the shape only.
struct GdShape {
  explicit GdShape(double a) : s2(a - 0.5), s(std::sqrt(s2)), d(5.656854249 - 12 * s) {}
  double s2, s, d;
};

// GD's hat for the double-exponential rejection step, and q0.
struct GdHat {
  GdHat(double a, const GdShape& g) {
    static constexpr double kQ[] = {0.0416666664, 0.0208333723,  0.0079849875,
                                    0.0015746717, -0.0003349403, 0.0003340332,
                                    0.0006053049, -0.0004701849, 0.000171032};
    const double r = 1 / a;
    double sum = kQ[8];
    for (int i = 7; i >= 0; --i) sum = kQ[i] + r * sum;
    q0 = r * sum;
    if (a <= 3.686) {
      b = 0.463 + g.s + 0.178 * g.s2;
      sigma = 1.235;
      c = 0.195 / g.s - 0.079 + 0.16 * g.s;
    } else if (a <= 13.022) {
      b = 1.654 + 0.0076 * g.s2;
      sigma = 1.68 / g.s + 0.275;
      c = 0.062 / g.s + 0.024;
    } else {
      b = 1.77;
      sigma = 0.75;
      c = 0.1515 / g.s;
    }
  }
  double q0 = 0, b = 0, sigma = 0, c = 0;
};

// log of the ratio of the gamma density to the normal hat at x = s + t/2.
double GdQ(const GdShape& g, const GdHat& h, double t, double v) {
  static constexpr double kA[] = {0.333333333,  -0.249999949, 0.199999867,
                                  -0.166677482, 0.142873973,  -0.124385581,
                                  0.11036831,   -0.112750886, 0.104089866};
  if (std::fabs(v) <= 0.25) {
    double sum = kA[8];
    for (int i = 7; i >= 0; --i) sum = kA[i] + v * sum;
    return h.q0 + (t * t / 2) * v * sum;
  }
  return h.q0 - g.s * t + t * t / 4 + 2 * g.s2 * std::log(1 + v);
}

// exp(q) - 1, by its series for small q.
double GdExpMinusOne(double q) {
  static constexpr double kE[] = {1.0,         0.499999994, 0.166666848, 0.041664508,
                                  0.008345522, 0.001353826, 0.000247453};
  if (q > 0.5) return std::exp(q) - 1;
  double sum = kE[6];
  for (int i = 5; i >= 0; --i) sum = kE[i] + q * sum;
  return sum * q;
}

// GD step 8 onwards: double-exponential rejection until a t is accepted.
double GdExponentialRejection(RandomGenerator& rng, const GdShape& g, const GdHat& h) {
  for (;;) {
    const double e = -std::log(rng.UniformDeviate());
    const double u = 2 * rng.UniformDeviate() - 1;
    const double t = u > 0 ? h.b + h.sigma * e : h.b - h.sigma * e;
    if (t <= -0.71874483771719) continue;
    const double q = GdQ(g, h, t, t / (2 * g.s));
    if (q <= 0) continue;
    if (h.c * std::fabs(u) > GdExpMinusOne(q) * std::exp(e - t * t / 2)) continue;
    const double x = g.s + t / 2;
    return x * x;
  }
}

double GammaLargeShape(RandomGenerator& rng, double a) {
  const GdShape g(a);
  // Immediate acceptance of the normal candidate, then the squeeze.
  const double t = NormalDeviate(rng);
  const double x = g.s + t / 2;
  if (t >= 0) return x * x;
  const double u = rng.UniformDeviate();
  if (g.d * u <= t * t * t) return x * x;
  const GdHat h(a, g);
  if (x > 0 && std::log(1 - u) <= GdQ(g, h, t, t / (2 * g.s))) return x * x;
  return GdExponentialRejection(rng, g, h);
}

}  // namespace

double GammaDeviate(RandomGenerator& rng, double a) {
  return a < 1 ? GammaSmallShape(rng, a) : GammaLargeShape(rng, a);
}

}  // namespace tavo
