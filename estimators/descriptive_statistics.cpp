/*
 * Provides plain-loop mean and variance, the variance around a mean the caller supplies, and an
 * in-place sort.
 */
#include "estimators/descriptive_statistics.h"

#include <algorithm>
#include <cmath>

namespace tavo {

double Mean(std::span<const double> x) {
  double sum = 0.0;
  for (double v : x) sum += v;
  // An empty span gives 0 / 0, which is NaN.
  return sum / static_cast<double>(x.size());
}

double SampleVariance(std::span<const double> x, double mean) {
  if (x.size() == 1) return 0.0;
  double sum = 0.0;
  for (double v : x) sum += (v - mean) * (v - mean);
  return sum / (static_cast<double>(x.size()) - 1.0);
}

void SortAscending(std::span<double> x) {
  std::sort(x.begin(), x.end(), [](double a, double b) {
    // A NaN never goes before anything, so two NaNs rank as equal.
    if (std::isnan(a)) return false;
    return std::isnan(b) || a < b;
  });
}

}  // namespace tavo
