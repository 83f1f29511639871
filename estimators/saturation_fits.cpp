#include "estimators/saturation_fits.h"

#include <cmath>
#include <vector>

#include "estimators/individuals_fit.h"

namespace tavo {
namespace {

// Inside the models a negative P (and for F6 a negative a) is taken as 0.
double NonNegative(double v) { return v < 0.0 ? 0.0 : v; }

void F3Model(double x, const Vector& a, double& y, Vector& dyda, int) {
  const double P = NonNegative(a[1]);
  const double q = a[2];
  const double lnx = std::log(x);
  const double t = std::exp(-q * lnx * lnx);
  y = std::pow(P, 1.0 - t);
  dyda[1] = (1.0 - t) * y / P;
  dyda[2] = y * t * lnx * lnx * std::log(P);
}

void F5Model(double x, const Vector& a, double& y, Vector& dyda, int) {
  const double P = NonNegative(a[1]);
  const double q = a[2];
  const double lnx = std::log(x);
  const double u = std::pow(x, q);
  const double t = std::pow(x, -q * u);
  y = std::pow(P, 1.0 - t);
  dyda[1] = (1.0 - t) * std::pow(P, -t);
  dyda[2] = y * std::log(P) * t * u * lnx * (1.0 + q * lnx);
}

void F6Model(double x, const Vector& a, double& y, Vector& dyda, int) {
  const double P = NonNegative(a[1]);
  const double q = a[2];
  const double A = NonNegative(a[3]);
  const double lnx = std::log(x);
  const double xq = std::pow(x, q);
  const double w = std::pow(A, xq - 1.0);
  const double lnP = std::log(P);
  y = std::pow(P, 1.0 - w);
  dyda[1] = (1.0 - w) * y / P;
  dyda[2] = -y * w * xq * lnx * std::log(A) * lnP;
  dyda[3] = -y * w * (xq - 1.0) / A * lnP;
}

// The starting shapes (q = 0.038, 0.15, 0.2; a = 0.4) are fixed constants
// kept from the program's earlier versions, not derived from the data: the
// Levenberg-Marquardt path, and so every fitted value written to the .out
// files, depends on them, and the fits converge from them on typical
// surveys. P starts at the last observed richness.
std::vector<double> F3Start(double, double lastSobs) { return {lastSobs, 0.038}; }
std::vector<double> F5Start(double, double lastSobs) { return {lastSobs, 0.15}; }
std::vector<double> F6Start(double, double lastSobs) { return {lastSobs, 0.2, 0.4}; }

const IndividualsModel& F3() {
  static const IndividualsModel m{
      "F3", F3Model, F3Start, 100, {&FitRecord::F3m_P, &FitRecord::F3m_q}};
  return m;
}

const IndividualsModel& F5() {
  static const IndividualsModel m{
      "F5", F5Model, F5Start, 100, {&FitRecord::F5m_P, &FitRecord::F5m_q}};
  return m;
}

const IndividualsModel& F6() {
  static const IndividualsModel m{
      "F6", F6Model, F6Start, 50, {&FitRecord::F6m_P, &FitRecord::F6m_q, &FitRecord::F6m_a}};
  return m;
}

}  // namespace

void F3Fit(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
           std::int32_t run) {
  FitToIndividuals(F3(), state, curve, fit, q, run);
}

void F5Fit(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
           std::int32_t run) {
  FitToIndividuals(F5(), state, curve, fit, q, run);
}

void F6Fit(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
           std::int32_t run) {
  FitToIndividuals(F6(), state, curve, fit, q, run);
}

}  // namespace tavo
