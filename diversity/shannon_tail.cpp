#include "diversity/shannon_tail.h"

#include <array>
#include <cmath>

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
// is recomputed every 64 terms to keep its rounding from piling up. N terms:
// for small samples.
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

// Euler-Maclaurin: with h(x) = A e^(-lambda x) / (N + x), lambda = -ln A,
// the series is the integral of h over [0, inf) = A e^(lambda N)
// E1(lambda N), plus h(0)/2, minus sum_k B_2k/(2k)! h^(2k-1)(0). Every
// derivative of h is of order max(lambda, 1/N) times the one before, so
// with lambda and 1/N at most 1/100 five corrections leave less than 1e-18.
double TailByEulerMaclaurin(double factor, std::int64_t size) {
  // B_2k / (2k)! for k = 1..5.
  constexpr std::array<double, 5> kWeights = {1.0 / 12.0, -1.0 / 720.0, 1.0 / 30240.0,
                                              -1.0 / 1209600.0, 1.0 / 47900160.0};
  const double lambda = -std::log(factor);
  const auto n = static_cast<double>(size);
  double sum = factor * ScaledExponentialIntegral(lambda * n) + factor / (2.0 * n);
  for (std::size_t k = 0; k < kWeights.size(); ++k) {
    // -h^(r)(0) for odd r: A sum_i r!/(r-i)! lambda^(r-i) / N^(i+1).
    const int r = 2 * static_cast<int>(k) + 1;
    double derivative = 0.0, falling = 1.0;
    for (int i = 0; i <= r; ++i) {
      derivative += falling * std::pow(lambda, r - i) / std::pow(n, i + 1);
      falling *= r - i;
    }
    sum += kWeights[k] * factor * derivative;
  }
  return sum;
}

// E1(z) = -gamma - ln z - sum_{k>=1} (-z)^k / (k k!), for small z; the
// terms alternate, but below z = 1 they cost less than a digit.
double ExponentialIntegralBySeries(double z) {
  constexpr double kEulerGamma = 0.57721566490153286061;
  double sum = 0.0, power = 1.0;
  for (int k = 1; k < 100; ++k) {
    power *= -z / k;
    const double term = power / k;
    sum += term;
    if (std::fabs(term) < 1e-17 * std::fabs(sum)) break;
  }
  return -kEulerGamma - std::log(z) - sum;
}

// e^z E1(z) = 1/(z+1- 1/(z+3- 4/(z+5- 9/(z+7- ...)))), evaluated forwards by
// Lentz's method; converges quickly from z = 1 upwards.
double ScaledByContinuedFraction(double z) {
  constexpr double kTiny = 1e-300;
  double b = z + 1.0;
  double c = 1.0 / kTiny;
  double d = 1.0 / b;
  double value = d;
  for (int i = 1; i < 1000; ++i) {
    const double a = -static_cast<double>(i) * i;
    b += 2.0;
    d = 1.0 / (a * d + b);
    c = b + a / c;
    const double change = c * d;
    value *= change;
    if (std::fabs(change - 1.0) < 1e-16) break;
  }
  return value;
}

}  // namespace

double ScaledExponentialIntegral(double z) {
  if (z <= 1.0) return std::exp(z) * ExponentialIntegralBySeries(z);
  return ScaledByContinuedFraction(z);
}

double ShannonTailSeries(double factor, std::int64_t size) {
  if (factor <= 0.0) return 0.0;
  // Long series only: where the terms die quickly, summing them is cheaper.
  if (size >= 100 && 1.0 - factor < 0.01) return TailByEulerMaclaurin(factor, size);
  if (static_cast<double>(size) * (1.0 - factor) < 10.0) return TailByClosedForm(factor, size);
  return TailByTerms(factor, size);
}

}  // namespace tavo
