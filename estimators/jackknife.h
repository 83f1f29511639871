#pragma once
// Incidence-based jackknife estimators of order 1 to 5 (Burnham and Overton
// 1978, 1979) and their choice of order: each order is kept only while the
// test of its difference from the previous order is significant, optionally
// interpolating between the last two orders when a test fails.

#include <array>

#include "estimators/sample_count_records.h"

namespace tavo {

// a(k, i) for k, i = 1..5 (index 0 unused). Rows with m < k stay 0. Kept in
// floating point: m(m-1)(m-2)(m-3)(m-4) overflows 32-bit integers from m = 74.
struct JackknifeCoefficients {
  std::array<std::array<double, 6>, 6> a{};

  explicit JackknifeCoefficients(double m);
  // d(k, i) = a(k, i) - a(k - 1, i), with a(0, i) = 0.
  double d(int k, int i) const { return a[k][i] - a[k - 1][i]; }
};

// The jackknives and the tests between consecutive orders (index = order).
struct JackknifeTests {
  std::array<double, 6> Jack{};  // Jack[1..5]; 0 where not computed
  std::array<double, 6> V{};     // test variance V[2..5]; 0 where not computed
  std::array<double, 6> T{};     // test statistic T[2..5]
  std::array<double, 6> p{};     // two-sided tail of T[2..5]

  bool Significant(int k) const;
};

// S observed species, f[i] = Q_i (i = 1..5), m pooled samples.
JackknifeTests ComputeJackknives(double S, const std::array<double, 6>& f, int m);

struct BurnhamOvertonChoice {
  double BO = 0.0;
  int Order = 1;
};

BurnhamOvertonChoice SelectBurnhamOverton(const JackknifeTests& tests, double S, int m,
                                          bool interpolate);

// Writes Jack1..Jack5, BO and Order from the incidence classes of the pool.
void Jackknife(const CountRecord& counts, EstimateRecord& estimate, int m, bool interpolate);

}  // namespace tavo
