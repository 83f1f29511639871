#include "estimators/saturation_fits.h"

#include <cmath>
#include <new>
#include <vector>

#include "estimators/levenberg_marquardt.h"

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

// One saturation model: its trace name, the starting shape, the iteration
// limit and the slots of the fit record its parameters go to (P, q and,
// for F6, a).
//
// The starting shapes (q = 0.038, 0.15, 0.2; a = 0.4) are fixed constants
// kept from the program's earlier versions, not derived from the data: the
// Levenberg-Marquardt path, and so every fitted value written to the .out
// files, depends on them, and the fits converge from them on typical
// surveys. P starts at the last observed richness.
struct SaturationModel {
  const char* name;
  ModelFunction model;
  std::vector<double> shape;
  std::int32_t maxIter;
  std::vector<double FitRecord::*> slots;
};

const SaturationModel& F3() {
  static const SaturationModel m{
      "F3", F3Model, {0.038}, 100, {&FitRecord::F3m_P, &FitRecord::F3m_q}};
  return m;
}

const SaturationModel& F5() {
  static const SaturationModel m{
      "F5", F5Model, {0.15}, 100, {&FitRecord::F5m_P, &FitRecord::F5m_q}};
  return m;
}

const SaturationModel& F6() {
  static const SaturationModel m{
      "F6", F6Model, {0.2, 0.4}, 50, {&FitRecord::F6m_P, &FitRecord::F6m_q, &FitRecord::F6m_a}};
  return m;
}

// Fits the points 0..q (x = Inds, y = Sobs). On success every parameter
// goes to its slot; a failed fit marks only the first slot, P, with -1.
void FitSaturation(const SaturationModel& m, FittingState& state,
                   std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
                   std::int32_t run) {
  const auto n = static_cast<std::size_t>(q) + 1;
  try {
    std::vector<double> x(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
      x[i] = curve[i].Inds;
      y[i] = curve[i].Sobs;
    }
    std::vector<double> params{y[n - 1]};
    params.insert(params.end(), m.shape.begin(), m.shape.end());
    DebugPrintf(state.debug, "%s:Run %d, %d QUADS:\n", m.name, run, static_cast<int>(n));
    if (FitCurve(state, m.model, x, y, params, m.maxIter)) {
      for (std::size_t i = 0; i < m.slots.size(); ++i) fit.*m.slots[i] = params[i];
      return;
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory inside the fit (the only thing it throws) fails
    // the fit, not the Run.
  }
  fit.*m.slots[0] = -1.0;
}

}  // namespace

void F3Fit(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
           std::int32_t run) {
  FitSaturation(F3(), state, curve, fit, q, run);
}

void F5Fit(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
           std::int32_t run) {
  FitSaturation(F5(), state, curve, fit, q, run);
}

void F6Fit(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
           std::int32_t run) {
  FitSaturation(F6(), state, curve, fit, q, run);
}

}  // namespace tavo
