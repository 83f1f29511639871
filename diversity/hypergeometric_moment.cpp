#include "diversity/hypergeometric_moment.h"

#include <algorithm>
#include <cmath>

namespace tavo {
namespace {

// Below this share of the pmf at the mode a term cannot reach the sum.
constexpr double kNegligible = 1e-18;

// x < sum * 2^-54 is below half a unit in the last place of sum, so sum + x
// rounds back to sum.
bool LostIn(double x, double sum) { return x < sum * 0x1p-54; }

// A term smaller than the one before by more than rounding: past the mode
// the ratio of successive terms only falls (log-concave pmf, k ln k growing
// ever more slowly), so every later term is smaller still.
bool Falling(double term, double previous) { return term < previous * (1.0 - 0x1p-30); }

struct Walk {
  std::int64_t N, X, m, low, high, mode;
  double atMode;
};

// The terms above the mode, added to sum: P(k+1)/P(k) =
// (X-k)(m-k) / ((k+1)(N-X-m+k+1)), the factors kept as doubles (exact
// integers) so that no conversion sits in the loop.
double AddAbove(const Walk& w, double sum, const LogTables& t) {
  double a = static_cast<double>(w.X - w.mode), b = static_cast<double>(w.m - w.mode);
  double c = static_cast<double>(w.mode + 1), d = static_cast<double>(w.N - w.X - w.m + w.mode + 1);
  double pk = w.atMode;
  double previous = sum;
  for (std::int64_t k = w.mode + 1; k <= w.high && pk > kNegligible * w.atMode; ++k) {
    pk *= a * b / (c * d);
    const double term = pk * c * t.Log(k);
    if (Falling(term, previous) && LostIn(term, sum)) break;
    sum += term;
    previous = term;
    a -= 1.0, b -= 1.0, c += 1.0, d += 1.0;
  }
  return sum;
}

// The terms below the mode: P(k-1)/P(k) = k(N-X-m+k) / ((X-k+1)(m-k+1)).
// Both P and k ln k fall on the way down, so the first lost term ends it.
double AddBelow(const Walk& w, double sum, const LogTables& t) {
  double a = static_cast<double>(w.mode), b = static_cast<double>(w.N - w.X - w.m + w.mode);
  double c = static_cast<double>(w.X - w.mode + 1), d = static_cast<double>(w.m - w.mode + 1);
  double pk = w.atMode;
  const std::int64_t stop = std::max<std::int64_t>(w.low, 1);
  for (std::int64_t k = w.mode; k > stop && pk > kNegligible * w.atMode; --k) {
    pk *= a * b / (c * d);
    const double term = pk * (a - 1.0) * t.Log(k - 1);
    if (LostIn(term, sum)) break;
    sum += term;
    a -= 1.0, b -= 1.0, c += 1.0, d += 1.0;
  }
  return sum;
}

}  // namespace

double HypergeometricMomentKLogK(std::int64_t N, std::int64_t X, std::int64_t m,
                                 const LogTables& t) {
  Walk w{N, X, m, std::max<std::int64_t>(0, m - (N - X)), std::min(X, m), 0, 0.0};
  w.mode = std::clamp((m + 1) * (X + 1) / (N + 2), w.low, w.high);
  w.atMode = static_cast<double>(
      std::exp(t.LogChoose(X, w.mode) + t.LogChoose(N - X, m - w.mode) - t.LogChoose(N, m)));
  const double atMode = w.mode > 0 ? w.atMode * static_cast<double>(w.mode) * t.Log(w.mode) : 0.0;
  return AddBelow(w, AddAbove(w, atMode, t), t);
}

}  // namespace tavo
