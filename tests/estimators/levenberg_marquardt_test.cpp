#include "estimators/levenberg_marquardt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "debug_capture.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

// Michaelis-Menten: y = a1 x / (a2 + x).
void MichaelisMenten(double x, const Vector& a, double& y, Vector& dyda, int) {
  y = a[1] * x / (a[2] + x);
  dyda[1] = x / (a[2] + x);
  dyda[2] = -a[1] * x / ((a[2] + x) * (a[2] + x));
}

struct CurvePoints {
  std::vector<double> x;
  std::vector<double> y;
};

CurvePoints MichaelisMentenPoints(double smax, double b, int n) {
  CurvePoints p;
  for (int i = 1; i <= n; ++i) {
    p.x.push_back(i);
    p.y.push_back(smax * i / (b + i));
  }
  return p;
}

TEST(FitCurve, RecoversMichaelisMentenParametersFromExactData) {
  const CurvePoints p = MichaelisMentenPoints(50.0, 4.0, 20);
  std::vector<double> a{20.0, 1.0};
  DebugFile debug;
  FittingState fit(debug);
  EXPECT_TRUE(FitCurve(fit, MichaelisMenten, p.x, p.y, a, 1000));
  EXPECT_TRUE(fit.FitOk);
  EXPECT_NEAR(a[0], 50.0, 1e-3);
  EXPECT_NEAR(a[1], 4.0, 1e-3);
}

// Parses the step lines "k a1 a2 lambda chisq" of the trace.
struct TraceStep {
  int k;
  double chisq;
};

TEST(FitCurve, TracesEveryStepAndStopsAfterTwoSmallDecreases) {
  const CurvePoints p = MichaelisMentenPoints(50.0, 4.0, 20);
  std::vector<double> a{20.0, 1.0};
  test::DebugCapture debug;
  FittingState fit(debug.file);
  ASSERT_TRUE(FitCurve(fit, MichaelisMenten, p.x, p.y, a, 1000));
  const std::vector<std::string> lines = Lines(debug.Text());
  ASSERT_GE(lines.size(), 3u);

  std::vector<TraceStep> steps;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    TraceStep s{};
    double a1, a2, lambda;
    in >> s.k >> a1 >> a2 >> lambda >> s.chisq;
    ASSERT_FALSE(in.fail()) << lines[i];
    EXPECT_EQ(s.k, static_cast<int>(i));
    steps.push_back(s);
  }
  // The iteration ends at the second of two consecutive decreases below
  // 0.01, well before maxIter. (The trace rounds chi-square to eight
  // decimals, which can hide a tiny decrease but never invent one, so the
  // rule applied to the trace must not stop earlier.)
  EXPECT_LT(steps.size(), 1000u);
  const std::size_t last = steps.size() - 1;
  ASSERT_GE(last, 2u);
  for (std::size_t i : {last - 1, last}) {
    const double d = steps[i].chisq - steps[i - 1].chisq;
    EXPECT_TRUE(-0.01 < d && d <= 0.0) << "step " << i << " d " << d;
  }
  ChiSquareStoppingRule rule;
  for (std::size_t i = 0; i < last; ++i) EXPECT_FALSE(rule.Done(steps[i].chisq)) << "step " << i;

  // The final line: parameters, lambda and chisq with twelve decimals.
  char expected[256];
  std::snprintf(expected, sizeof expected, "%.12f %.12f ", a[0], a[1]);
  EXPECT_EQ(lines.back().rfind(expected, 0), 0u) << lines.back();
}

TEST(FitCurve, WithoutDebugOutputWritesNothing) {
  const CurvePoints p = MichaelisMentenPoints(10.0, 2.0, 8);
  std::vector<double> a{5.0, 1.0};
  DebugFile closed;
  FittingState fit(closed);
  EXPECT_TRUE(FitCurve(fit, MichaelisMenten, p.x, p.y, a, 50));
}

struct StoppingCase {
  const char* name;
  std::vector<double> chisq;
  int stops_after;  // 1-based step at which the rule says done; 0: never
};

TEST(ChiSquareStoppingRule, NeedsTwoSmallDecreasesInARow) {
  const StoppingCase cases[] = {
      {"two small decreases", {100.0, 10.0, 9.995, 9.991, 9.0}, 4},
      {"rejected step between them", {100.0, 10.0, 9.995, 9.995, 9.991, 9.0}, 0},
      {"large decrease between them", {100.0, 10.0, 9.995, 8.0, 7.995, 7.99}, 6},
      {"constant chisq never stops", {5.0, 5.0, 5.0, 5.0, 5.0}, 0},
      {"a decrease of exactly 0.01 is not small", {1.0, 0.5, 0.49, 0.48}, 0},
  };
  for (const StoppingCase& c : cases) {
    ChiSquareStoppingRule rule;
    int stops_after = 0;
    for (std::size_t i = 0; i < c.chisq.size() && stops_after == 0; ++i) {
      if (rule.Done(c.chisq[i])) stops_after = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(stops_after, c.stops_after) << c.name;
  }
}

TEST(FitCurve, RunsToMaxIterWhenSmallDecreasesAreNotConsecutive) {
  // A model whose chi-square cannot move (no parameter enters it) rejects
  // every step after the first, so the iteration runs to maxIter.
  const std::vector<double> x{1, 2, 3}, y{1, 2, 3};
  auto flat = [](double, const Vector& a, double& yv, Vector& dyda, int) {
    yv = 0.0 * a[1] + 1.0;
    dyda[1] = 1e-9;
  };
  std::vector<double> a{0.0};
  test::DebugCapture debug;
  FittingState fit(debug.file);
  FitCurve(fit, flat, x, y, a, 7);
  EXPECT_EQ(Lines(debug.Text()).size(), 8u);  // seven steps and the final one
}

TEST(FitCurve, SingularCurvatureIsAFailedFitAndTheNextFitStartsAfresh) {
  // The second parameter does not enter the model: its curvature row is 0.
  auto degenerate = [](double x, const Vector& a, double& y, Vector& dyda, int) {
    y = a[1] * x;
    dyda[1] = x;
    dyda[2] = 0.0;
  };
  const std::vector<double> x{1, 2, 3}, y{2, 4, 6};
  std::vector<double> a{1.0, 1.0};
  test::DebugCapture debug;
  FittingState fit(debug.file);
  EXPECT_FALSE(FitCurve(fit, degenerate, x, y, a, 20));
  EXPECT_FALSE(fit.FitOk);
  EXPECT_NE(debug.Text().find("Numerical Recipes run-time error...\ngaussj: Singular Matrix-"),
            std::string::npos);

  const CurvePoints p = MichaelisMentenPoints(10.0, 2.0, 8);
  std::vector<double> b{5.0, 1.0};
  EXPECT_TRUE(FitCurve(fit, MichaelisMenten, p.x, p.y, b, 50));
}

TEST(FitCurve, SingularAtOneStepFailsTheFitEvenIfLaterStepsSucceed) {
  // The model's derivative vanishes only at the starting point of the
  // second parameter's first evaluation; once the parameters move the
  // curvature is regular again.
  int evaluations = 0;
  auto model = [&evaluations](double x, const Vector& a, double& y, Vector& dyda, int ma) {
    MichaelisMenten(x, a, y, dyda, ma);
    if (evaluations++ < 8) dyda[2] = 0.0;
  };
  const CurvePoints p = MichaelisMentenPoints(10.0, 2.0, 8);
  std::vector<double> a{5.0, 1.0};
  DebugFile debug;
  FittingState fit(debug);
  EXPECT_FALSE(FitCurve(fit, model, p.x, p.y, a, 50));
}

}  // namespace
}  // namespace tavo
