/*
 * Checks the curve fits on small made-up curves whose answer is known beforehand. MeanCurve builds
 * the points from Sobs and individuals; a fit, called with the index of the last point, writes its
 * parameters into a FitRecord, where the expectations read them. MMm needs only the curve and the
 * record, while MMFm and the F fits also take a FittingState built on a DebugFile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "estimators/michaelis_menten.h"
#include "estimators/saturation_fits.h"
#include "tests/support/mean_curve.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

// V m / (B + m) can stay at 1 from the first sample on only with B = 0 and V = 1.
TEST(MMm, FlatCurveHasNoHalfSaturation) {
  const auto curve = MeanCurve({1, 1, 1, 1}, {1, 2, 3, 4});
  FitRecord fit;
  MMm(curve, fit, 3);
  EXPECT_EQ(fit.MMm_B, 0.0);
  EXPECT_EQ(fit.MMm, 1.0);
}

// Sobs 2 and 3 at one and two samples lie exactly on 6 m / (2 + m).
TEST(MMm, TwoPointsGiveTheCurveThroughThem) {
  // Here m counts samples, not the individuals 5 and 9: 6 * 1 / (2 + 1) = 2 and 6 * 2 / (2 + 2) =
  // 3.
  const auto curve = MeanCurve({2, 3}, {5, 9});
  FitRecord fit;
  MMm(curve, fit, 1);
  EXPECT_DOUBLE_EQ(fit.MMm_B, 2.0);
  EXPECT_DOUBLE_EQ(fit.MMm, 6.0);
}

// MMm has no failure mark of its own: the non-finite quotient stays in MMm_B, unlike the -1 that a
// failed MMFm stores.
TEST(MMm, ZeroDenominatorIsStoredAsItComes) {
  const auto curve = MeanCurve({0, 0, 0}, {0, 0, 0});
  FitRecord fit;
  MMm(curve, fit, 2);
  EXPECT_FALSE(std::isfinite(fit.MMm_B));
}

TEST(MMFm, RecoversAMichaelisMentenCurveAndTracesItsRun) {
  std::vector<double> sobs, inds;
  // Ten points without noise, from 12.5 species at 10 individuals to about 38.5 at 100, still well
  // below the asymptote of 50.
  for (double x = 10; x <= 100; x += 10) {
    inds.push_back(x);
    sobs.push_back(50 * x / (30 + x));
  }
  const auto curve = MeanCurve(sobs, inds);
  TempDir dir;
  const std::string path = (dir.Path() / "tavo.dbg").string();
  DebugFile debug;
  debug.Open(path);
  FittingState state(debug);
  FitRecord fit;
  // The last index 9 appears in the trace as 10 QUADS, and the run number -1 is printed as given.
  MMFm(state, curve, fit, 9, -1);
  debug.Close();
  EXPECT_NEAR(fit.MMFm, 50.0, 1e-3);
  EXPECT_NEAR(fit.MMFm_B, 30.0, 1e-3);
  // Searching backwards from position 0 matches only at the very start, so the header must be the
  // first text in the file.
  EXPECT_EQ(ReadFile(path).rfind("MM:Run -1, 10 QUADS:\n", 0), 0u);
}

// With no individuals anywhere both derivatives vanish: the curvature is
// singular and every fit fails.
TEST(CurveFits, FailedFitMarksItsFirstParameterAndKeepsTheOthers) {
  const auto curve = MeanCurve({0, 0, 0}, {0, 0, 0});
  DebugFile debug;
  FittingState state(debug);
  FitRecord fit;
  // A value no fit would give here, so that an overwritten parameter shows.
  fit.MMFm_B = 7;
  MMFm(state, curve, fit, 2, -1);
  EXPECT_EQ(fit.MMFm, -1.0);
  EXPECT_EQ(fit.MMFm_B, 7.0);
}

// At x = 1 each saturation curve is 1 whatever its parameters, so a curve of
// one individual per point leaves the fits nothing to move.
TEST(CurveFits, SaturationFitsFailOnACurveTheyCannotMove) {
  const auto curve = MeanCurve({1, 1, 1}, {1, 1, 1});
  DebugFile debug;
  FittingState state(debug);
  FitRecord fit;
  // Distinct values, so that a fit writing into another fit's field shows too.
  fit.F3m_q = 3;
  fit.F5m_q = 5;
  fit.F6m_q = 6;
  fit.F6m_a = 0.6;
  F3Fit(state, curve, fit, 2, -1);
  F5Fit(state, curve, fit, 2, -1);
  F6Fit(state, curve, fit, 2, -1);
  EXPECT_EQ(fit.F3m_P, -1.0);
  EXPECT_EQ(fit.F5m_P, -1.0);
  EXPECT_EQ(fit.F6m_P, -1.0);
  EXPECT_EQ(fit.F3m_q, 3.0);
  EXPECT_EQ(fit.F5m_q, 5.0);
  EXPECT_EQ(fit.F6m_q, 6.0);
  EXPECT_EQ(fit.F6m_a, 0.6);
}

TEST(CurveFits, F3RecoversItsOwnCurve) {
  std::vector<double> sobs, inds;
  // Eleven points, 5 to about 288 individuals. The last has only about 33 species, so P = 80 is
  // recovered by extrapolation.
  for (double x = 5; x <= 400; x *= 1.5) {
    inds.push_back(x);
    sobs.push_back(std::pow(80.0, 1.0 - std::exp(-0.05 * std::log(x) * std::log(x))));
  }
  const auto curve = MeanCurve(sobs, inds);
  DebugFile debug;
  FittingState state(debug);
  FitRecord fit;
  F3Fit(state, curve, fit, static_cast<std::int32_t>(curve.size()) - 1, -1);
  EXPECT_NEAR(fit.F3m_P, 80.0, 0.01);
  EXPECT_NEAR(fit.F3m_q, 0.05, 1e-4);
}

}  // namespace
}  // namespace tavo
