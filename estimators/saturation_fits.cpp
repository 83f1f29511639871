#include "estimators/saturation_fits.h"

#include <cmath>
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

// Fits the points 0..q (x = Inds, y = Sobs) from P = the last observed value
// and the model's starting shape; true with params filled on success.
bool FitSaturation(FittingState& state, std::span<const CountRecord> curve, std::int32_t q,
                   std::int32_t run, const char* name, const ModelFunction& model,
                   std::vector<double>& params, std::int32_t maxIter) {
  const auto n = static_cast<std::size_t>(q) + 1;
  try {
    std::vector<double> x(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
      x[i] = curve[i].Inds;
      y[i] = curve[i].Sobs;
    }
    params[0] = y[n - 1];
    DebugPrintf(state.debug, "%s:Run %d, %d QUADS:\n", name, run, static_cast<int>(n));
    return FitCurve(state, model, x, y, params, maxIter);
  } catch (...) {
    return false;  // any failure inside the fit counts as a failed fit
  }
}

}  // namespace

void F3Fit(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
           std::int32_t run) {
  std::vector<double> params{0.0, 0.038};
  if (!FitSaturation(state, curve, q, run, "F3", F3Model, params, 100)) {
    fit.F3m_P = -1.0;
    return;
  }
  fit.F3m_P = params[0];
  fit.F3m_q = params[1];
}

void F5Fit(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
           std::int32_t run) {
  std::vector<double> params{0.0, 0.15};
  if (!FitSaturation(state, curve, q, run, "F5", F5Model, params, 100)) {
    fit.F5m_P = -1.0;
    return;
  }
  fit.F5m_P = params[0];
  fit.F5m_q = params[1];
}

void F6Fit(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
           std::int32_t run) {
  std::vector<double> params{0.0, 0.2, 0.4};
  if (!FitSaturation(state, curve, q, run, "F6", F6Model, params, 50)) {
    fit.F6m_P = -1.0;
    return;
  }
  fit.F6m_P = params[0];
  fit.F6m_q = params[1];
  fit.F6m_a = params[2];
}

}  // namespace tavo
