/*
 * Two separate richness estimates are made from points 0..q of the curve, which must therefore
 * hold at least q + 1 records. MMm solves directly from means and sums of squares, while MMFm
 * iterates through FitCurve with the model and derivatives defined between them. Each writes its
 * own pair of fields in the fit record.
 */
#include "estimators/michaelis_menten.h"

#include <new>
#include <vector>

#include "estimators/descriptive_statistics.h"
#include "estimators/levenberg_marquardt.h"

namespace tavo {

void MMm(std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q) {
  const auto n = static_cast<std::size_t>(q) + 1;
  std::vector<double> X(n), Y(n);
  for (std::size_t i = 0; i < n; ++i) {
    X[i] = curve[i].Sobs / static_cast<double>(i + 1);  // species per pooled sample
    Y[i] = curve[i].Sobs;
  }
  const double Xbar = Mean(X);
  const double Ybar = Mean(Y);
  const double Sxx = static_cast<double>(n - 1) * SampleVariance(X, Xbar);
  const double Syy = static_cast<double>(n - 1) * SampleVariance(Y, Ybar);
  double Sxy = 0.0;
  for (std::size_t i = 0; i < n; ++i) Sxy += (X[i] - Xbar) * (Y[i] - Ybar);
  // For Sobs 2 and 3, X is 2 and 1.5, giving B = 1.5 / 0.75 = 2 and an asymptote of 1.75 * 2 + 2.5
  // = 6.
  const double B = (Xbar * Syy - Ybar * Sxy) / (Ybar * Sxx - Xbar * Sxy);
  fit.MMm_B = B;
  fit.MMm = Xbar * B + Ybar;
}

namespace {

// y = Smax x / (B + x), parameters a[1] = Smax, a[2] = B.
void MichaelisMentenModel(double x, const Vector& a, double& y, Vector& dyda, int) {
  const double Smax = a[1];
  const double B = a[2];
  const double denominator = B + x;
  y = Smax * x / denominator;
  dyda[1] = x / denominator;
  dyda[2] = -Smax * x / (denominator * denominator);
}

}  // namespace

void MMFm(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
          std::int32_t run) {
  const auto n = static_cast<std::size_t>(q) + 1;
  try {
    std::vector<double> x(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
      x[i] = curve[i].Inds;
      y[i] = curve[i].Sobs;
    }
    DebugPrintf(state.debug, "MM:Run %d, %d QUADS:\n", run, static_cast<int>(n));
    // Starts at the last richness and a tenth of its individuals. FitCurve leaves its result here;
    // a[0] and a[1] are the model's a[1] and a[2].
    double a[2] = {y[n - 1], x[n - 1] / 10.0};
    const ModelFunction model = MichaelisMentenModel;
    if (FitCurve(state, model, x, y, a, 100)) {
      fit.MMFm = a[0];
      fit.MMFm_B = a[1];
      return;
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory inside the fit (the only thing it throws) fails
    // the fit, not the Run.
  }
  fit.MMFm = -1.0;
}

}  // namespace tavo
