#include "compare/shared_species.h"

#include <array>
#include <cmath>

namespace tavo {
namespace {

// The seven class totals in the order D12, f11, f+1, f1+, f+2, f2+, f22.
enum Class { kD12, kF11, kFp1, kF1p, kFp2, kF2p, kF22, kClasses };
using Vector = std::array<double, kClasses>;

Vector TotalsOf(const SharedClasses& c) {
  return {static_cast<double>(c.d12), static_cast<double>(c.f11), static_cast<double>(c.fp1),
          static_cast<double>(c.f1p), static_cast<double>(c.fp2), static_cast<double>(c.f2p),
          static_cast<double>(c.f22)};
}

// Species in both classes a and b: D12 holds every class; f11 lies in f1+
// and f+1 (whose overlap it is), f22 in f2+ and f+2; f1+ meets f+2 in f12
// and f2+ meets f+1 in f21; the other classes are disjoint.
double Overlap(const SharedClasses& c, const Vector& f, int a, int b) {
  if (a == b) return f[a];
  if (a == kD12) return f[b];
  if (b == kD12) return f[a];
  const auto pair = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
  if (pair(kF11, kF1p) || pair(kF11, kFp1) || pair(kF1p, kFp1)) return f[kF11];
  if (pair(kF22, kF2p) || pair(kF22, kFp2) || pair(kF2p, kFp2)) return f[kF22];
  if (pair(kF1p, kFp2)) return static_cast<double>(c.f12);
  if (pair(kF2p, kFp1)) return static_cast<double>(c.f21);
  return 0.0;
}

struct Term {
  double value;
  double dNumerator;  // by the singleton-type count
  double dDivisor;    // by the doubleton-type count
};

// One term c f^2/(d f2) of the first form. The derivatives count a zero f
// as 1, or the SE collapses to 0 when every f is 0.
Term FirstForm(double f, double f2, double c, double d) {
  const double g = f == 0.0 ? 1.0 : f;
  return {c * f * f / (d * f2), 2.0 * c * g / (d * f2), -c * g * g / (d * f2 * f2)};
}

// The same term bias-corrected: c f(f - 1)/(d (f2 + 1)).
Term CorrectedForm(double f, double f2, double c, double d) {
  return {c * f * (f - 1.0) / (d * (f2 + 1.0)), c * (2.0 * f - 1.0) / (d * (f2 + 1.0)),
          -c * f * (f - 1.0) / (d * (f2 + 1.0) * (f2 + 1.0))};
}

}  // namespace

SharedClasses ClassesOf(std::span<const SharedCount> shared) {
  SharedClasses c;
  c.d12 = static_cast<std::int64_t>(shared.size());
  for (const SharedCount& s : shared) {
    c.f11 += s.x1 == 1 && s.x2 == 1;
    c.f22 += s.x1 == 2 && s.x2 == 2;
    c.f12 += s.x1 == 1 && s.x2 == 2;
    c.f21 += s.x1 == 2 && s.x2 == 1;
    c.f1p += s.x1 == 1;
    c.fp1 += s.x2 == 1;
    c.f2p += s.x1 == 2;
    c.fp2 += s.x2 == 2;
  }
  return c;
}

double SharedRichness(const SharedClasses& c, double k1, double k2, bool alwaysCorrected) {
  const Vector f = TotalsOf(c);
  const bool first = !alwaysCorrected && c.f2p > 0 && c.fp2 > 0 && c.f22 > 0;
  const auto term = first ? FirstForm : CorrectedForm;
  return f[kD12] + term(f[kF1p], f[kF2p], k1, 2.0).value + term(f[kFp1], f[kFp2], k2, 2.0).value +
         term(f[kF11], f[kF22], k1 * k2, 4.0).value;
}

SharedEstimate EstimateShared(const SharedClasses& c, double k1, double k2, bool alwaysCorrected,
                              double z) {
  const Vector f = TotalsOf(c);
  const bool first = !alwaysCorrected && c.f2p > 0 && c.fp2 > 0 && c.f22 > 0;
  const auto term = first ? FirstForm : CorrectedForm;
  const Term t1 = term(f[kF1p], f[kF2p], k1, 2.0);
  const Term t2 = term(f[kFp1], f[kFp2], k2, 2.0);
  const Term t0 = term(f[kF11], f[kF22], k1 * k2, 4.0);
  SharedEstimate e;
  const double d12 = f[kD12];
  e.estimate = d12 + t1.value + t2.value + t0.value;
  if (e.estimate <= 0.0) return e;  // nothing shared: the SE is 0, not 0/0
  Vector grad{};
  grad[kD12] = 1.0;
  grad[kF1p] = t1.dNumerator;
  grad[kF2p] = t1.dDivisor;
  grad[kFp1] = t2.dNumerator;
  grad[kFp2] = t2.dDivisor;
  grad[kF11] = t0.dNumerator;
  grad[kF22] = t0.dDivisor;
  double var = 0.0;
  for (int a = 0; a < kClasses; ++a)
    for (int b = 0; b < kClasses; ++b)
      var += grad[a] * grad[b] * (Overlap(c, f, a, b) - f[a] * f[b] / e.estimate);
  e.se = std::sqrt(std::max(var, 0.0));
  const double t = e.estimate - d12;
  if (t <= 0.0) {
    e.lower = e.upper = d12;
    return e;
  }
  const double k = std::exp(z * std::sqrt(std::log(1.0 + var / (t * t))));
  e.lower = d12 + t / k;
  e.upper = d12 + t * k;
  return e;
}

}  // namespace tavo
