#pragma once
// The number of species two assemblages share, seen or not: the lower bound
// of Pan, Chao & Foissner (2009) with the (n - 1)/n factors, its delta-method
// standard error and a log-normal interval that never falls below the shared
// species observed.

#include <cstdint>
#include <span>

namespace tavo {

// One species found in both assemblages: its two counts.
struct SharedCount {
  std::int64_t x1 = 0;
  std::int64_t x2 = 0;
};

// The classes of the shared species by their counts; a "+" is any count.
struct SharedClasses {
  std::int64_t d12 = 0;
  std::int64_t f11 = 0, f22 = 0, f12 = 0, f21 = 0;
  std::int64_t f1p = 0, fp1 = 0, f2p = 0, fp2 = 0;  // f_1+, f_+1, f_2+, f_+2
};

SharedClasses ClassesOf(std::span<const SharedCount> shared);

struct SharedEstimate {
  double estimate = 0.0;
  double se = 0.0;
  double lower = 0.0;
  double upper = 0.0;
};

// k1, k2: (n_k - 1)/n_k, or (T_k - 1)/T_k. Without alwaysCorrected the
// bias-corrected form serves only when f_2+, f_+2 or f_22 is 0 (then for all
// three terms). z: the normal quantile of the interval.
// The estimate alone, for the bootstrap replicates.
double SharedRichness(const SharedClasses& c, double k1, double k2, bool alwaysCorrected);

SharedEstimate EstimateShared(const SharedClasses& c, double k1, double k2, bool alwaysCorrected,
                              double z);

}  // namespace tavo
