#include "diversity/hill_curve.h"

#include <algorithm>
#include <cmath>

#include "diversity/asymptotic_diversity.h"
#include "diversity/hypergeometric_moment.h"

namespace tavo {
namespace {

// The coverage travels the same routes as the orders, under this index.
constexpr int kCoverageSeries = 3;

// The logarithms are differences of large long doubles and need their
// precision; the exponential does not, and is far cheaper in double.
double ExpOf(long double logarithm) { return std::exp(static_cast<double>(logarithm)); }

// Order-1 diversity from the moment sum_k f_k k ln k of a sample whose
// frequencies sum (weighted by k) to total: exp(-sum (k/U) ln(k/U)).
double ShannonFromMoment(double moment, double total) {
  return std::exp(std::log(total) - moment / total);
}

// ln[bin(N-X, m) / bin(N, m)], the log chance that a species of X misses a
// subsample of m. When m X is small against N the chance is close to 1 and
// the species' term, 1 minus it, would lose digits to the rounding of the
// log-factorials; there the product over min(m, X) factors is short and
// exact.
double LogMissRatio(std::int64_t N, std::int64_t X, std::int64_t m, const LogTables& t) {
  if (m * X >= N) {
    return static_cast<double>(t.LogFactorial(N - X) - t.LogFactorial(N - X - m) -
                               t.LogFactorial(N) + t.LogFactorial(N - m));
  }
  const std::int64_t factors = std::min(m, X);
  const auto other = static_cast<double>(std::max(m, X));
  double sum = 0.0;
  for (std::int64_t j = 0; j < factors; ++j) sum += std::log1p(-other / static_cast<double>(N - j));
  return sum;
}

}  // namespace

HillCurve::HillCurve(const SurveyProfile& p, const LogTables& tables)
    : p_(p), tables_(tables), undetected_(EstimateUndetected(p)) {
  const auto total = static_cast<double>(p.total);
  double squares = 0.0;
  for (const AbundanceClass& c : p.classes) {
    const double share = static_cast<double>(c.value) / total;
    squares += static_cast<double>(c.species) * share * share;
  }
  observed_ = {static_cast<double>(p.observed), ObservedShannon(), 1.0 / squares};
  coverageAtSize_ = 1.0 - static_cast<double>(p.Frequency(1)) / total * undetected_.factor;
  shannonBelow_ = ShannonAtSizeBelow();
}

double HillCurve::ShannonLimit() const {
  if (!shannonLimit_) shannonLimit_ = AsymptoticShannon(p_, undetected_, tables_);
  return *shannonLimit_;
}

double HillCurve::ObservedShannon() const {
  double moment = 0.0;
  for (const AbundanceClass& c : p_.classes) {
    moment += static_cast<double>(c.species) * static_cast<double>(c.value) *
              std::log(static_cast<double>(c.value));
  }
  return ShannonFromMoment(moment, static_cast<double>(p_.total));
}

// Closed form of 1D(N-1): removing one random individual (unit) turns X
// into X - 1 with probability X/N, so f_k(N-1) = f_k (N-k)/N + f_{k+1} (k+1)/N.
// The order-1 extrapolation divides by D_N - D_{N-1}, which is tiny for
// large N; the general rarefaction sum would not be accurate enough there.
double HillCurve::ShannonAtSizeBelow() const {
  const auto N = static_cast<double>(p_.size);
  double moment = 0.0;
  for (const AbundanceClass& c : p_.classes) {
    const auto x = static_cast<double>(c.value);
    const auto f = static_cast<double>(c.species);
    moment += f * (N - x) / N * x * std::log(x);
    if (c.value > 1) moment += f * x / N * (x - 1.0) * std::log(x - 1.0);
  }
  return ShannonFromMoment(moment, (N - 1.0) * static_cast<double>(p_.total) / N);
}

double HillCurve::RarefiedRichness(std::int64_t m) const {
  const std::int64_t N = p_.size;
  double expected = 0.0;
  for (const AbundanceClass& c : p_.classes) {
    const double found = N - c.value >= m ? -std::expm1(LogMissRatio(N, c.value, m, tables_)) : 1.0;
    expected += static_cast<double>(c.species) * found;
  }
  return expected;
}

double HillCurve::RarefiedShannon(std::int64_t m) const {
  const KLogKMoments moments(p_.size, m, tables_);
  double moment = 0.0;
  for (const AbundanceClass& c : p_.classes)
    moment += static_cast<double>(c.species) * moments(c.value);
  const double total =
      static_cast<double>(m) * static_cast<double>(p_.total) / static_cast<double>(p_.size);
  return ShannonFromMoment(moment, total);
}

// Exact for every m: E[K(K-1)] of the hypergeometric gives the expected sum
// of squared shares without the frequency counts.
double HillCurve::Simpson(double m) const {
  const auto N = static_cast<double>(p_.size);
  const auto total = static_cast<double>(p_.total);
  const double pairShare = N * static_cast<double>(p_.pairSum) / ((N - 1.0) * total * total);
  return 1.0 / (N / (m * total) + (1.0 - 1.0 / m) * pairShare);
}

double HillCurve::RarefiedCoverage(std::int64_t m) const {
  const std::int64_t N = p_.size;
  double deficit = 0.0;
  for (const AbundanceClass& c : p_.classes) {
    if (c.value > N - m) break;
    const double ratio =
        ExpOf(tables_.LogFactorial(N - c.value) - tables_.LogFactorial(N - c.value - m) -
              tables_.LogFactorial(N - 1) + tables_.LogFactorial(N - 1 - m));
    deficit += static_cast<double>(c.species) * static_cast<double>(c.value) /
               static_cast<double>(p_.total) * ratio;
  }
  return 1.0 - deficit;
}

double HillCurve::AtIntegerBelow(int series, std::int64_t m) const {
  if (m >= p_.size) return series == kCoverageSeries ? coverageAtSize_ : observed_[series];
  switch (series) {
    case 0:
      return RarefiedRichness(m);
    case 1:
      return RarefiedShannon(m);
    case 2:
      return Simpson(static_cast<double>(m));
    default:
      return RarefiedCoverage(m);
  }
}

// Order 0 and 1 approach their asymptote geometrically:
// D_N + (D_inf - D_N)(1 - (1 - beta)^m*), beta fixed by the step from N-1
// to N (for order 0 this gives beta = 1 - A exactly).
double HillCurve::Extrapolated(int order, double extra) const {
  const double size = static_cast<double>(p_.size) + extra;
  if (order == 2) return Simpson(size);
  if (order == 0) {
    if (undetected_.f0 == 0.0) return observed_[0];
    return observed_[0] + undetected_.f0 * (1.0 - std::pow(undetected_.factor, extra));
  }
  const double limit = ShannonLimit();
  const double range = limit - shannonBelow_;
  const double beta = range == 0.0 ? 0.0 : (observed_[1] - shannonBelow_) / range;
  return observed_[1] + (limit - observed_[1]) * (1.0 - std::pow(1.0 - beta, extra));
}

double HillCurve::Diversity(int order, double m) const {
  if (m > static_cast<double>(p_.size))
    return Extrapolated(order, m - static_cast<double>(p_.size));
  return Linear(order, m);
}

double HillCurve::Linear(int series, double m) const {
  const double below = std::floor(m);
  const double lower = AtIntegerBelow(series, static_cast<std::int64_t>(below));
  if (m == below) return lower;
  const double upper = AtIntegerBelow(series, static_cast<std::int64_t>(below) + 1);
  return lower + (m - below) * (upper - lower);
}

double HillCurve::Coverage(double m) const {
  const auto N = static_cast<double>(p_.size);
  if (m > N) {
    const double f1 = static_cast<double>(p_.Frequency(1));
    return 1.0 - f1 / static_cast<double>(p_.total) * std::pow(undetected_.factor, m - N + 1.0);
  }
  return Linear(kCoverageSeries, m);
}

}  // namespace tavo
