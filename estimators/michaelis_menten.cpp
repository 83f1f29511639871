/*
 * Estimates the asymptote and half-saturation constant of a hyperbola in two independent ways. MMm
 * solves for them directly from means and sums of squares, while MMFm hands a model, its
 * derivatives and its starting values to the shared FitToIndividuals.
 */
#include "estimators/michaelis_menten.h"

#include <vector>

#include "estimators/descriptive_statistics.h"
#include "estimators/individuals_fit.h"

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
  // Multiplying by n - 1 undoes the variance's divisor, leaving plain sums of squares that match
  // Sxy.
  const double Sxx = static_cast<double>(n - 1) * SampleVariance(X, Xbar);
  const double Syy = static_cast<double>(n - 1) * SampleVariance(Y, Ybar);
  double Sxy = 0.0;
  for (std::size_t i = 0; i < n; ++i) Sxy += (X[i] - Xbar) * (Y[i] - Ybar);
  // Two points S = 6, 8 give X = 6, 4, so Sxx = Syy = 2 and Sxy = -2; B = 24 / 24 = 1 and the
  // asymptote is 5 * 1 + 7 = 12.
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

// Smax starts at the last observed richness, B at a tenth of the last
// pooled individuals.
std::vector<double> MichaelisMentenStart(double lastInds, double lastSobs) {
  return {lastSobs, lastInds / 10.0};
}

const IndividualsModel& MichaelisMenten() {
  // The model, the starting values and the field pointers must agree on the parameter order, Smax
  // before B.
  static const IndividualsModel m{"MM",
                                  MichaelisMentenModel,
                                  MichaelisMentenStart,
                                  100,
                                  {&FitRecord::MMFm, &FitRecord::MMFm_B}};
  return m;
}

}  // namespace

void MMFm(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
          std::int32_t run) {
  FitToIndividuals(MichaelisMenten(), state, curve, fit, q, run);
}

}  // namespace tavo
