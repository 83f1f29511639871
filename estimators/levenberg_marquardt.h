#pragma once
// Levenberg-Marquardt least-squares fit of a nonlinear model to (x, y)
// points, every point with weight 1 and every parameter free (Press et al.,
// Numerical Recipes in C, 2nd ed., section 15.5, mrqmin/mrqcof). The curve-fit
// estimators (Michaelis-Menten, F3, F5, F6) all rest on it.

#include <cstdint>
#include <functional>
#include <span>

#include "estimators/fitting_state.h"
#include "estimators/one_based_arrays.h"

namespace tavo {

// The model y(x; a) and its partial derivatives dy/da[1..ma]; a and dyda are
// one-based.
using ModelFunction =
    std::function<void(double x, const Vector& a, double& y, Vector& dyda, int ma)>;

// The points of one fit, addressed one-based (x[1..n]) by the routines below.
struct FitData {
  std::span<const double> x;
  std::span<const double> y;
  Vector sigma;  // sigma[1..n]
  int n = 0;
  int ma = 0;
  const ModelFunction* model = nullptr;

  double X(int i) const { return x[static_cast<std::size_t>(i - 1)]; }
  double Y(int i) const { return y[static_cast<std::size_t>(i - 1)]; }
};

// alpha[j][k] = sum w (dy/da_j)(dy/da_k), beta[j] = sum w r (dy/da_j) and
// chisq = sum w r^2 at the parameters a, with w = 1/sigma^2.
void CurvatureAndGradient(const FitData& data, const Vector& a, Matrix& alpha, Vector& beta,
                          double& chisq);

// The state one fit keeps from step to step. A negative lambda makes the
// next step start a new fit.
struct LevenbergMarquardtState {
  Vector atry;
  Vector beta;
  Vector da;
  Matrix covar;
  Matrix oneda;
  int mfit = 0;
  double ochisq = 0.0;
};

// One damped step: accepted (lambda shrinks tenfold, a moves) when it lowers
// chi-square, otherwise rejected (lambda grows tenfold, chisq is set back to
// the best so far). Returns false only when the working arrays could not be
// allocated.
bool LevenbergMarquardtStep(FittingState& fit, const FitData& data, Vector& a, Matrix& alpha,
                            double& chisq, double& lambda, LevenbergMarquardtState& state);

// Two steps in a row that each lower chi-square by less than 0.01 end the
// iteration; a rejected step leaves chi-square unchanged and breaks the run.
struct ChiSquareStoppingRule {
  double previous = 1.7e308;
  bool small_change = false;

  // Told the chi-square after each step; true when the iteration is done.
  bool Done(double chisq);
};

// Fits the ma = a.size() parameters of the model to the points (x[i], y[i]),
// i < n = min(x.size(), y.size()); a holds the starting values and receives
// the fitted ones. Stops after maxIter steps or after two steps in a row that
// each lower chi-square by less than 0.01, then makes one more step. Returns
// FitOk: false when any step met a singular matrix or an allocation failed.
bool FitCurve(FittingState& fit, const ModelFunction& model, std::span<const double> x,
              std::span<const double> y, std::span<double> a, std::int32_t maxIter);

}  // namespace tavo
