/*
 * Fits model parameters by repeated damped least-squares steps. FitCurve sets up unit weights and
 * a negative lambda, which makes the first step initialise the state; each step solves the damped
 * system, tries the moved parameters and keeps or drops them by chi-square. The state carries the
 * gradient and best chi-square between steps, while alpha, lambda and the parameters are the
 * caller's, so all of them must be passed on unchanged from one step to the next.
 */
#include "estimators/levenberg_marquardt.h"

#include <algorithm>
#include <string>

#include "core/fixed_text.h"
#include "estimators/gaussj.h"

namespace tavo {

void CurvatureAndGradient(const FitData& data, const Vector& a, Matrix& alpha, Vector& beta,
                          double& chisq) {
  const int ma = data.ma;
  Vector dyda(1, ma);
  for (int j = 1; j <= ma; ++j) {
    // Only the lower triangle is cleared and summed, as the matrix is symmetric; the last loop
    // mirrors it, because the solver reads the full matrix.
    for (int k = 1; k <= j; ++k) alpha(j, k) = 0.0;
    beta[j] = 0.0;
  }
  chisq = 0.0;
  for (int i = 1; i <= data.n; ++i) {
    double ymod = 0.0;
    (*data.model)(data.X(i), a, ymod, dyda, ma);
    const double sig2i = 1.0 / (data.sigma[i] * data.sigma[i]);
    const double dy = data.Y(i) - ymod;
    for (int j = 1; j <= ma; ++j) {
      // The weight goes into wt once and serves both sums: with sigma 1, a derivative of 2 and a
      // residual of 3, the gradient gains 6 and the diagonal 4.
      const double wt = dyda[j] * sig2i;
      for (int k = 1; k <= j; ++k) alpha(j, k) += wt * dyda[k];
      beta[j] += dy * wt;
    }
    chisq += dy * dy * sig2i;
  }
  for (int j = 2; j <= ma; ++j) {
    for (int k = 1; k < j; ++k) alpha(k, j) = alpha(j, k);
  }
}

namespace {

// First step of a fit: working arrays, lambda = 0.001, and the curvature,
// gradient and chi-square at the starting parameters, which become the best.
bool StartFit(FittingState& fit, const FitData& data, Vector& a, Matrix& alpha, double& chisq,
              double& lambda, LevenbergMarquardtState& state) {
  const int ma = data.ma;
  state.atry = MakeVector(fit, 1, ma);
  state.beta = MakeVector(fit, 1, ma);
  state.da = MakeVector(fit, 1, ma);
  // Set before oneda is made, whose row count it gives.
  state.mfit = ma;  // every parameter is free
  state.covar = MakeMatrix(fit, 1, ma, 1, ma);
  state.oneda = MakeMatrix(fit, 1, state.mfit, 1, 1);
  if (!fit.FitOk) return false;
  // Turning lambda positive also marks the fit as started, so later steps skip this function.
  lambda = 0.001;
  CurvatureAndGradient(data, a, alpha, state.beta, chisq);
  state.ochisq = chisq;
  for (int j = 1; j <= ma; ++j) state.atry[j] = a[j];
  return true;
}

// Solves (alpha with its diagonal scaled by 1 + lambda) da = beta.
void SolveDampedSystem(FittingState& fit, const Matrix& alpha, double lambda,
                       LevenbergMarquardtState& state) {
  const int mfit = state.mfit;
  for (int j = 1; j <= mfit; ++j) {
    // The system is built in covar and oneda because gaussj overwrites both; alpha and beta must
    // survive, since a rejected step solves again from them with a larger lambda.
    for (int k = 1; k <= mfit; ++k) state.covar(j, k) = alpha(j, k);
    // A small lambda leaves nearly the plain Gauss-Newton step; a large one shrinks the step and
    // turns it towards the gradient scaled by the diagonal. With lambda 0.001 a diagonal of 200
    // becomes 200.2.
    state.covar(j, j) = alpha(j, j) * (1.0 + lambda);
    state.oneda(j, 1) = state.beta[j];
  }
  gaussj(fit, state.covar, mfit, state.oneda, 1);
  for (int j = 1; j <= mfit; ++j) state.da[j] = state.oneda(j, 1);
}

}  // namespace

bool LevenbergMarquardtStep(FittingState& fit, const FitData& data, Vector& a, Matrix& alpha,
                            double& chisq, double& lambda, LevenbergMarquardtState& state) {
  if (lambda < 0.0 && !StartFit(fit, data, a, alpha, chisq, lambda, state)) return false;
  SolveDampedSystem(fit, alpha, lambda, state);
  const int ma = data.ma;
  // The move is tried on a copy, so a rejected step leaves a untouched. After this line da is free
  // to receive the trial gradient.
  for (int l = 1; l <= ma; ++l) state.atry[l] = a[l] + state.da[l];
  // The trial curvature and gradient land in covar and da; they replace
  // alpha and beta only when the step is taken.
  CurvatureAndGradient(data, state.atry, state.covar, state.da, chisq);
  // A chi-square that is NaN or merely equal fails this test, so the step counts as rejected and
  // the old parameters stay.
  if (chisq < state.ochisq) {
    lambda *= 0.1;
    state.ochisq = chisq;
    for (int j = 1; j <= state.mfit; ++j) {
      for (int k = 1; k <= state.mfit; ++k) alpha(j, k) = state.covar(j, k);
      state.beta[j] = state.da[j];
    }
    for (int l = 1; l <= ma; ++l) a[l] = state.atry[l];
  } else {
    lambda *= 10.0;
    chisq = state.ochisq;
  }
  return true;
}

namespace {

// The parameters, then lambda and chi-square, each followed by a space but
// the last, which ends the line: "%.Nf " for each, as printf writes them.
void TraceValues(FittingState& fit, std::string line, const Vector& a, int ma, double lambda,
                 double chisq, int precision) {
  for (int j = 1; j <= ma; ++j) {
    AppendFixed(line, a[j], precision);
    line += ' ';
  }
  AppendFixed(line, lambda, precision);
  line += ' ';
  AppendFixed(line, chisq, precision);
  line += '\n';
  DebugWrite(fit.debug, line);
}

void TraceStep(FittingState& fit, int iteration, const Vector& a, int ma, double lambda,
               double chisq) {
  // The trace shows the values after the step: an accepted first step prints lambda as 0.0001, not
  // 0.001.
  if (fit.debug.IsOpen())
    TraceValues(fit, std::to_string(iteration) + " ", a, ma, lambda, chisq, 8);
}

void TraceFinal(FittingState& fit, const Vector& a, int ma, double lambda, double chisq) {
  if (fit.debug.IsOpen()) TraceValues(fit, "", a, ma, lambda, chisq, 12);
}

}  // namespace

// Chi-squares of 5.000, 4.995 and 4.992 give changes of -0.005, which only sets the flag, and
// -0.003, which ends the iteration. The huge starting value of previous keeps an ordinary first
// step from counting as a small change.
bool ChiSquareStoppingRule::Done(double chisq) {
  const double d = chisq - previous;
  previous = chisq;
  if (-0.01 < d && d < 0.0) {
    const bool done = small_change;
    small_change = true;
    return done;
  }
  small_change = false;
  return false;
}

bool FitCurve(FittingState& fit, const ModelFunction& model, std::span<const double> x,
              std::span<const double> y, std::span<double> a, std::int32_t maxIter) {
  fit.FitOk = true;
  FitData data{
      x, y, {}, static_cast<int>(std::min(x.size(), y.size())), static_cast<int>(a.size()), &model};
  data.sigma = MakeVector(fit, 1, data.n);
  Vector params = MakeVector(fit, 1, data.ma);
  Matrix alpha = MakeMatrix(fit, 1, data.ma, 1, data.ma);
  if (!fit.FitOk) return false;
  for (int i = 1; i <= data.n; ++i) data.sigma[i] = 1.0;
  for (int j = 1; j <= data.ma; ++j) params[j] = a[static_cast<std::size_t>(j - 1)];

  LevenbergMarquardtState state;
  double lambda = -1.0;
  double chisq = 0.0;
  ChiSquareStoppingRule rule;
  bool done = false;
  for (std::int32_t iteration = 0; !done && iteration < maxIter; ++iteration) {
    if (!LevenbergMarquardtStep(fit, data, params, alpha, chisq, lambda, state)) return false;
    TraceStep(fit, iteration, params, data.ma, lambda, chisq);
    done = rule.Done(chisq);
  }
  // This step runs even when maxIter is 0, and it may still move the parameters. It follows the
  // same accept or reject rule, so it cannot raise chi-square.
  if (!LevenbergMarquardtStep(fit, data, params, alpha, chisq, lambda, state)) return false;
  TraceFinal(fit, params, data.ma, lambda, chisq);
  // The caller's values are written only here, so a failed allocation leaves them as given; after
  // a singular matrix they are still overwritten, and the return value alone tells of it.
  for (int j = 1; j <= data.ma; ++j) a[static_cast<std::size_t>(j - 1)] = params[j];
  return fit.FitOk;
}

}  // namespace tavo
