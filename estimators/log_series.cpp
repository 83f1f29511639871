#include "estimators/log_series.h"

#include <cmath>

#include "estimators/fisher_alpha.h"

namespace tavo {

LogSeriesParameters LogSeriesFit(std::span<const double> abundances) {
  double N = 0.0;
  double S = 0.0;
  for (double a : abundances) {
    if (a > 0.0) {
      N += a;
      S += 1.0;
    }
  }
  LogSeriesParameters p;
  p.alpha = FisherAlpha(N, S, 0.00001);
  p.x = N / (N + p.alpha);
  return p;
}

std::vector<double> LogSeriesCumulative(double alpha, double x, std::span<const double> bounds) {
  const std::size_t n = bounds.size();
  std::vector<double> out(n, 0.0);
  if (n == 0) return out;
  const double K = std::floor(bounds[n - 1]);
  std::size_t j = 0;
  for (double r = 1.0; r <= K; r += 1.0) {
    while (j + 1 < n && r - bounds[j] > 0.000001) {
      out[j + 1] = out[j];
      ++j;
    }
    const double term = alpha * std::pow(x, r) / r;
    // Once the terms underflow nothing more is added; the fill below carries
    // the total to the remaining bounds.
    if (term == 0.0) break;
    out[j] += term;
  }
  // Bounds above the last abundance reached hold no further species; without
  // this they would read 0 instead of the running total.
  for (; j + 1 < n; ++j) out[j + 1] = out[j];
  return out;
}

}  // namespace tavo
