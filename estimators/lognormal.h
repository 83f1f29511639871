#pragma once
// The lognormal richness estimator (Preston 1948; Cohen 1961): a normal
// distribution fitted to the decimal logarithms of the observed abundances,
// truncated at the veil line of half an individual. Cohen's lambda corrects
// the moments of the truncated sample; the area below the veil is the share
// of species not yet seen.

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "estimators/sample_count_records.h"

namespace tavo {

struct LognormalResult {
  double S_LN = 0.0;          // estimated species count
  double log2Mean = 0.0;      // mu_2, mean of log2 abundance
  double log2Variance = 0.0;  // sigma_2^2, variance of log2 abundance
};

// log10 of a count, exactly as std::log10 gives it, except that a count of 0
// gives +0.0 (it adds nothing to a sum of logarithms; the fits skip it).
// Pooled counts are mostly small; their logarithms are looked up instead of
// recomputed for every species at every point of every run.
class Log10OfCount {
 public:
  Log10OfCount() : cache_(Cache()) {}
  double operator()(std::int32_t a) const {
    const auto i = static_cast<std::uint32_t>(a);  // negative counts wrap past the table
    return i < static_cast<std::uint32_t>(kCached) ? cache_[i] : std::log10(static_cast<double>(a));
  }

 private:
  static constexpr std::int32_t kCached = 4096;
  static const std::array<double, kCached>& Cache();
  const std::array<double, kCached>& cache_;
};

// The fit from n nonzero abundances, the sum of their decimal logarithms and
// the sum of the squares of those logarithms less sum / n, both summed in
// species order: LognormalFit is this over the sums it makes.
LognormalResult LognormalFromSums(double n, double sum, double squares);

// LN, LN_log2mn and LN_log2sd of record from a fit.
void StoreLognormal(const LognormalResult& fit, EstimateRecord& record);

// Fit over the nonzero abundances. No nonzero abundance gives non-finite
// values; a single species gives S_LN = 1.
LognormalResult LognormalFit(std::span<const double> abundances);

// The same fit over integer counts (the driver's pooled abundances), without
// a converted copy.
LognormalResult LognormalFit(std::span<const std::int32_t> abundances);

// Cohen's lambda at theta: the table entry of the grid point at or below
// theta (no interpolation); 0 below the grid, 9.18 above it.
double CohenLambda(double theta);

// The driver's step: LN, LN_log2mn and LN_log2sd from the pooled abundances.
void LnEstimate(std::span<const std::int32_t> pool, EstimateRecord& record);

// Expected number of species between the veil line and each edge, under the
// lognormal with S species and log2 mean and variance mu2, var2.
std::vector<double> LognormalCumulative(double S, double mu2, double var2,
                                        std::span<const double> edges);

}  // namespace tavo
