#include "estimators/jackknife.h"

#include <cmath>

#include "core/rounding.h"
#include "estimators/class_counts.h"
#include "random/normal_distribution.h"

namespace tavo {

namespace {

double Pow(double x, int n) {
  double r = 1.0;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

}  // namespace

JackknifeCoefficients::JackknifeCoefficients(double m) {
  const double m1 = m * (m - 1);
  const double m2 = m1 * (m - 2);
  const double m3 = m2 * (m - 3);
  const double m4 = m3 * (m - 4);
  if (m > 0) a[1][1] = (m - 1) / m;
  if (m > 1) {
    a[2][1] = (2 * m - 3) / m;
    a[2][2] = Pow(m - 2, 2) / m1;
  }
  if (m > 2) {
    a[3][1] = (3 * m - 6) / m;
    a[3][2] = (3 * m * m - 15 * m + 19) / m1;
    a[3][3] = Pow(m - 3, 3) / m2;
  }
  if (m > 3) {
    a[4][1] = (4 * m - 10) / m;
    a[4][2] = (6 * m * m - 36 * m + 55) / m1;
    a[4][3] = (4 * m * m * m - 42 * m * m + 148 * m - 175) / m2;
    a[4][4] = Pow(m - 4, 4) / m3;
  }
  if (m > 4) {
    a[5][1] = (5 * m - 15) / m;
    a[5][2] = (10 * m * m - 70 * m + 125) / m1;
    a[5][3] = (10 * m * m * m - 120 * m * m + 485 * m - 660) / m2;
    a[5][4] = (Pow(m - 4, 5) - Pow(m - 5, 5)) / m3;
    a[5][5] = Pow(m - 5, 5) / m4;
  }
}

bool JackknifeTests::Significant(int k) const { return std::fabs(T[k]) >= 1.96; }

JackknifeTests ComputeJackknives(double S, const std::array<double, 6>& f, int m) {
  const JackknifeCoefficients c(m);
  JackknifeTests t;
  t.Jack[1] = S + c.a[1][1] * f[1];
  // Higher orders need two samples and at least two species; without them
  // S / (S - 1) has no sense.
  if (m < 2 || RoundHalfUp(S) < 2) return t;
  for (int k = 2; k <= 5 && m >= k; ++k) {
    double sum = 0.0;
    double dsum = 0.0;
    for (int i = 1; i <= 5; ++i) {
      sum += (i % 2 == 1 ? 1.0 : -1.0) * c.a[k][i] * f[i];
      dsum += c.d(k, i) * c.d(k, i) * f[i];
    }
    t.Jack[k] = S + sum;
    const double diff = t.Jack[k] - t.Jack[k - 1];
    t.V[k] = (S / (S - 1)) * (dsum - diff * diff / S);
    t.T[k] = diff / std::sqrt(t.V[k]);
    t.p[k] = NormalTwoSidedTail(t.T[k]);
  }
  return t;
}

namespace {

// BO between orders k - 1 and k - 2 when the test of order k fails, weighted
// by how far the previous test's tail lies below 5 %.
double Interpolated(const JackknifeTests& t, int k) {
  const double a = (0.05 - t.p[k - 1]) / (1.0 - t.p[k]);
  return a * t.Jack[k - 1] + (1.0 - a) * t.Jack[k - 2];
}

}  // namespace

BurnhamOvertonChoice SelectBurnhamOverton(const JackknifeTests& t, double S, int m,
                                          bool interpolate) {
  BurnhamOvertonChoice choice{t.Jack[1], 1};
  if (!(m > 2 && RoundHalfUp(S) >= 2 && t.V[2] > 0.0 && t.Significant(2))) return choice;
  choice = {t.Jack[2], 2};
  // A test needs one sample more than the order it tests.
  for (int k = 3; k <= 5; ++k) {
    if (!(m > k && t.V[k] > 0.0)) return choice;
    if (!t.Significant(k)) {
      if (interpolate) choice.BO = Interpolated(t, k);
      return choice;
    }
    // The fifth order is never chosen: a significant fifth test keeps Jack4.
    if (k < 5) choice = {t.Jack[k], k};
  }
  return choice;
}

void Jackknife(const CountRecord& counts, EstimateRecord& estimate, int m, bool interpolate) {
  std::array<double, 6> f{};
  for (std::size_t i = 1; i <= 5; ++i) f[i] = ClassCount(counts.Ubiq, i);
  const double S = counts.Sobs;
  const JackknifeTests t = ComputeJackknives(S, f, m);
  estimate.Jack1 = t.Jack[1];
  estimate.Jack2 = t.Jack[2];
  estimate.Jack3 = t.Jack[3];
  estimate.Jack4 = t.Jack[4];
  estimate.Jack5 = t.Jack[5];
  const BurnhamOvertonChoice choice = SelectBurnhamOverton(t, S, m, interpolate);
  estimate.BO = choice.BO;
  estimate.Order = choice.Order;
}

}  // namespace tavo
