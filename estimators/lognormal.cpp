/*
 * Fits a normal distribution to the log10 abundances of the species seen, then scales their number
 * up for the part of the curve below log10(0.5). Both LognormalFit overloads share one template
 * that gathers the sums, and LognormalFromSums corrects them with a factor from CohenLambda. Work
 * is done in log10 but results leave in log2 units, so LognormalCumulative converts them back
 * first.
 */
#include "estimators/lognormal.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "estimators/cohen_lambda_table.h"
#include "random/normal_distribution.h"

namespace tavo {

namespace {

const double kVeil = std::log10(0.5);
const double kLog10Of2 = std::log10(2.0);

struct Log10OfDouble {
  double operator()(double a) const { return std::log10(a); }
};

// Mean and divisor-n variance of the log abundances, summed in species order
// as Mean and SampleVariance would over the array of logarithms.
template <class T, class Log10>
LognormalResult FitLogAbundances(std::span<const T> abundances, Log10 Log10Of) {
  double n = 0.0;
  double sum = 0.0;
  for (T a : abundances) {
    // log10(0) is minus infinity and would swamp the sum, so zeros are left out of n as well.
    if (a != 0) {
      sum += Log10Of(a);
      n += 1.0;
    }
  }
  const double mean = sum / n;
  double squares = 0.0;
  for (T a : abundances) {
    if (a != 0) squares += (Log10Of(a) - mean) * (Log10Of(a) - mean);
  }
  return LognormalFromSums(n, sum, squares);
}

}  // namespace

const std::array<double, Log10OfCount::kCached>& Log10OfCount::Cache() {
  static const std::array<double, kCached> cache = [] {
    std::array<double, kCached> c{};
    for (std::int32_t i = 1; i < kCached; ++i)
      c[static_cast<std::size_t>(i)] = std::log10(static_cast<double>(i));
    return c;  // c[0] stays +0.0
  }();
  return cache;
}

LognormalResult LognormalFromSums(double n, double sum, double squares) {
  const double mean = sum / n;
  const double sample_variance = (n == 1.0) ? 0.0 : squares / (n - 1.0);
  // Amounts to squares / n: n = 4 and squares = 0.6 give 0.2 * 3 / 4 = 0.15.
  const double v = (n - 1.0) * sample_variance / n;

  const double span = mean - kVeil;
  const double lambda = CohenLambda(v / (span * span));
  const double mu = mean - lambda * span;
  const double var = v + lambda * (span * span);
  const double P0 = NormalCdf((kVeil - mu) / std::sqrt(var));
  // P0 is the share below the veil: n = 30 with P0 = 0.25 gives 40 species.
  return {n / (1.0 - P0), mu / kLog10Of2, var / (kLog10Of2 * kLog10Of2)};
}

void StoreLognormal(const LognormalResult& fit, EstimateRecord& record) {
  record.LN = fit.S_LN;
  record.LN_log2mn = fit.log2Mean;
  record.LN_log2sd = std::sqrt(fit.log2Variance);
}

LognormalResult LognormalFit(std::span<const double> abundances) {
  return FitLogAbundances(abundances, Log10OfDouble());
}

LognormalResult LognormalFit(std::span<const std::int32_t> abundances) {
  return FitLogAbundances(abundances, Log10OfCount());
}

double CohenLambda(double theta) {
  // NaN, as from the 0 / 0 of an empty pool, fails both comparisons below and would end up at the
  // last table entry.
  if (std::isnan(theta)) return theta;
  if (theta < kCohenTheta.front()) return kCohenLambda.front();
  if (theta >= kCohenTheta.back()) return kCohenLambda.back();
  // The smallest i with theta < theta_i; the entry below it applies.
  const auto above = std::upper_bound(kCohenTheta.begin(), kCohenTheta.end(), theta);
  // The range checks above keep this index inside the table; a theta equal to a grid point takes
  // that point's own entry.
  return kCohenLambda[static_cast<std::size_t>(above - kCohenTheta.begin()) - 1];
}

void LnEstimate(std::span<const std::int32_t> pool, EstimateRecord& record) {
  StoreLognormal(LognormalFit(pool), record);
}

std::vector<double> LognormalCumulative(double S, double mu2, double var2,
                                        std::span<const double> edges) {
  const double mu = mu2 * kLog10Of2;
  const double sigma = std::sqrt(var2 * (kLog10Of2 * kLog10Of2));
  const double P0 = NormalCdf((kVeil - mu) / sigma);
  std::vector<double> out(edges.size());
  for (std::size_t i = 0; i < edges.size(); ++i)
    out[i] = S * (NormalCdf((std::log10(edges[i]) - mu) / sigma) - P0);
  return out;
}

}  // namespace tavo
