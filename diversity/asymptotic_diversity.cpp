#include "diversity/asymptotic_diversity.h"

#include <cmath>
#include <limits>

namespace tavo {
namespace {

// Neumaier's compensated sum: the closed form of the tail subtracts two
// nearly equal sums, so every lost bit of the partial sums shows.
class CompensatedSum {
 public:
  void Add(double x) {
    const double t = sum_ + x;
    carry_ += std::fabs(sum_) >= std::fabs(x) ? (sum_ - t) + x : (x - t) + sum_;
    sum_ = t;
  }
  double Value() const { return sum_ + carry_; }

 private:
  double sum_ = 0.0;
  double carry_ = 0.0;
};

// Direct series; needs about 40 / (1 - A) terms, so only for A not too
// close to 1.
double TailByTerms(double factor, std::int64_t size) {
  CompensatedSum sum;
  double power = factor;
  for (std::int64_t j = 0;; ++j) {
    const double term = power / static_cast<double>(size + j);
    sum.Add(term);
    if (term <= 1e-17 * sum.Value() || power == 0.0) break;
    power *= factor;
  }
  return sum.Value();
}

// A^(1-N) [-ln(1 - A) - sum_{r<N} A^r / r]: cancellation costs about
// log10(e^(N(1-A)) ln N) digits, few while N(1 - A) stays small. The power
// is recomputed every 64 terms to keep its rounding from piling up.
double TailByClosedForm(double factor, std::int64_t size) {
  CompensatedSum partial;
  double power = 1.0;
  for (std::int64_t r = 1; r < size; ++r) {
    power = r % 64 == 0 ? std::pow(factor, static_cast<double>(r)) : power * factor;
    partial.Add(power / static_cast<double>(r));
  }
  const double bracket = -std::log1p(-factor) - partial.Value();
  return std::exp((1.0 - static_cast<double>(size)) * std::log(factor)) * bracket;
}

}  // namespace

double ShannonTailSeries(double factor, std::int64_t size) {
  if (factor <= 0.0) return 0.0;
  if (static_cast<double>(size) * (1.0 - factor) < 10.0) return TailByClosedForm(factor, size);
  return TailByTerms(factor, size);
}

double AsymptoticRichness(const SurveyProfile& p, const Undetected& u) {
  return static_cast<double>(p.observed) + u.f0;
}

double AsymptoticShannon(const SurveyProfile& p, const Undetected& u, const LogTables& tables) {
  const std::int64_t n = p.size;
  const auto size = static_cast<double>(n);
  long double entropy = 0.0L;
  for (const AbundanceClass& c : p.classes) {
    if (c.value > n - 1) continue;
    const long double digamma = tables.Harmonic(n - 1) - tables.Harmonic(c.value - 1);
    entropy += static_cast<long double>(c.species) * static_cast<long double>(c.value) /
               static_cast<long double>(size) * digamma;
  }
  const auto f1 = static_cast<double>(p.Frequency(1));
  if (f1 > 0.0) entropy += f1 / size * ShannonTailSeries(u.factor, n);
  const auto total = static_cast<double>(p.total);
  return std::exp(size / total * static_cast<double>(entropy) + std::log(total / size));
}

double AsymptoticSimpson(const SurveyProfile& p) {
  if (p.pairSum == 0) return std::numeric_limits<double>::infinity();
  const auto size = static_cast<double>(p.size);
  const auto total = static_cast<double>(p.total);
  return (1.0 - 1.0 / size) * total * total / static_cast<double>(p.pairSum);
}

}  // namespace tavo
