#pragma once
// The incidence-based bootstrap richness estimator (Smith and van Belle
// 1984): S plus, over the observed species, the chance (1 - y_k/m)^m that a
// bootstrap sample of m samples misses species k.

#include <cstdint>
#include <span>
#include <vector>

#include "estimators/sample_count_records.h"

namespace tavo {

// The terms (1 - y/m)^m of a job's accumulation curves, for m = 1 .. the
// number of samples and every incidence y <= m (up to a thousand samples or
// so; past that, the small incidences that most species have). Each is the
// value of the same pow call that Bootstrap makes, computed once per job
// instead of once per species, point and run, so the sums are the same to
// the bit. Read-only once built: the walks of several runs share one.
class BootstrapTerms {
 public:
  explicit BootstrapTerms(std::int32_t maxSamples);
  // (1 - y/m)^m; from the table when y and m are in it.
  double Term(std::int32_t y, std::int32_t m) const;
  // The terms for m and y = 1, 2, ... as far as the table holds them.
  std::span<const double> Row(std::int32_t m) const;
  // The same preceded by +0.0 for y = 0 (a species that adds nothing), so
  // that entry y is the term of incidence y.
  std::span<const double> RowFromZero(std::int32_t m) const;

 private:
  static constexpr std::int32_t kNarrowest = 255;      // y kept at least
  static constexpr std::int64_t kMostTerms = 1 << 20;  // 8 MB of terms
  std::int32_t maxSamples_ = 0;
  std::int32_t width_ = 0;     // y = 1 .. width_ per row
  std::vector<double> terms_;  // row m - 1, column y (0 holds +0.0), for y <= m
};

// incidence[k] = y_k, the pooled samples holding species k; m pooled samples.
void Bootstrap(const CountRecord& counts, EstimateRecord& estimate,
               std::span<const std::int32_t> incidence, int m);
// The same, with the terms taken from a job's table.
void Bootstrap(const CountRecord& counts, EstimateRecord& estimate,
               std::span<const std::int32_t> incidence, int m, const BootstrapTerms& terms);

}  // namespace tavo
