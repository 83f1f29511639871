/*
 * Tests the curve fits one by one and then the parallel driver that runs them over a whole mean
 * curve. Curve turns lists of Sobs and Inds into count records; a fit reads the points up to a
 * given index and stores its parameters in a FitRecord. The iterative fits also take a
 * FittingState bound to a DebugFile, which collects their trace. Known curves check the parameters
 * recovered, degenerate curves check what a failure leaves behind, and sequential calls serve as
 * the reference for FitMeanCurve.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "estimators/michaelis_menten.h"
#include "estimators/saturation_fits.h"
#include "runs/mean_curve_fits.h"

#include "tests/core/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// A mean curve from its Sobs and Inds values, point by point.
std::vector<CountRecord> Curve(const std::vector<double>& sobs, const std::vector<double>& inds) {
  std::vector<CountRecord> curve(sobs.size());
  for (std::size_t i = 0; i < sobs.size(); ++i) {
    curve[i].Sobs = sobs[i];
    curve[i].Inds = inds[i];
  }
  return curve;
}


class CurveFitTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side from sharing a trace file.
  fs::path TracePath(const char* name) const {
    return fs::temp_directory_path() /
           (std::string("tavo_fits_") + std::to_string(getpid()) + "_" + name + ".dbg");
  }
};

TEST(MMm, FlatCurveHasNoHalfSaturation) {
  const auto curve = Curve({1, 1, 1, 1}, {1, 2, 3, 4});
  FitRecord fit;
  MMm(curve, fit, 3);
  EXPECT_EQ(fit.MMm_B, 0.0);
  EXPECT_EQ(fit.MMm, 1.0);
}

// Sobs 2 and 3 at one and two samples lie exactly on 6 m / (2 + m).
TEST(MMm, TwoPointsGiveTheCurveThroughThem) {
  // The individuals 5 and 9 do not lie on that curve, so the result shows that sample counts are
  // the x values here: 6 * 1 / (2 + 1) = 2 and 6 * 2 / (2 + 2) = 3.
  const auto curve = Curve({2, 3}, {5, 9});
  FitRecord fit;
  MMm(curve, fit, 1);
  EXPECT_DOUBLE_EQ(fit.MMm_B, 2.0);
  EXPECT_DOUBLE_EQ(fit.MMm, 6.0);
}

TEST(MMm, ZeroDenominatorIsStoredAsItComes) {
  const auto curve = Curve({0, 0, 0}, {0, 0, 0});
  FitRecord fit;
  // All points being zero leaves the half-saturation as infinity or NaN; the caller gets it
  // without a substitute.
  MMm(curve, fit, 2);
  EXPECT_FALSE(std::isfinite(fit.MMm_B));
}

TEST_F(CurveFitTest, MMFmRecoversAMichaelisMentenCurveAndTracesItsRun) {
  std::vector<double> sobs, inds;
  for (double x = 10; x <= 100; x += 10) {
    inds.push_back(x);
    sobs.push_back(50 * x / (30 + x));
  }
  const auto curve = Curve(sobs, inds);
  const fs::path path = TracePath("mmfm");
  DebugFile debug;
  debug.Open(path.string());
  FittingState state(debug);
  FitRecord fit;
  // The index 9 is the last of ten points, which the trace heading reports as 10 QUADS; -1 is the
  // run number it prints.
  MMFm(state, curve, fit, 9, -1);
  debug.Close();
  EXPECT_NEAR(fit.MMFm, 50.0, 1e-3);
  EXPECT_NEAR(fit.MMFm_B, 30.0, 1e-3);
  // rfind with start 0 can match at the front alone, so this tests how the trace begins.
  EXPECT_EQ(ReadFile(path).rfind("MM:Run -1, 10 QUADS:\n", 0), 0u);
  fs::remove(path);
}

// With no individuals anywhere both derivatives vanish: the curvature is
// singular and every fit fails.
TEST(CurveFits, FailedFitMarksItsFirstParameterAndKeepsTheOthers) {
  const auto curve = Curve({0, 0, 0}, {0, 0, 0});
  DebugFile debug;
  FittingState state(debug);
  FitRecord fit;
  // A marker value: the failed fit must put -1 into MMFm and leave this field untouched.
  fit.MMFm_B = 7;
  MMFm(state, curve, fit, 2, -1);
  EXPECT_EQ(fit.MMFm, -1.0);
  EXPECT_EQ(fit.MMFm_B, 7.0);
}

// At x = 1 each saturation curve is 1 whatever its parameters, so a curve of
// one individual per point leaves the fits nothing to move.
TEST(CurveFits, SaturationFitsFailOnACurveTheyCannotMove) {
  const auto curve = Curve({1, 1, 1}, {1, 1, 1});
  DebugFile debug;
  FittingState state(debug);
  FitRecord fit;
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
  // Steps by a factor of 1.5 give eleven points from 5 to about 288, evenly spaced in log(x), the
  // variable the curve is built on.
  for (double x = 5; x <= 400; x *= 1.5) {
    inds.push_back(x);
    sobs.push_back(std::pow(80.0, 1.0 - std::exp(-0.05 * std::log(x) * std::log(x))));
  }
  const auto curve = Curve(sobs, inds);
  DebugFile debug;
  FittingState state(debug);
  FitRecord fit;
  F3Fit(state, curve, fit, static_cast<std::int32_t>(curve.size()) - 1, -1);
  EXPECT_NEAR(fit.F3m_P, 80.0, 0.01);
  EXPECT_NEAR(fit.F3m_q, 0.05, 1e-4);
}

// A saturating mean curve like the ones runs produce.
std::vector<CountRecord> AccumulationCurve(int points) {
  std::vector<double> sobs, inds;
  for (int i = 1; i <= points; ++i) {
    inds.push_back(40.0 * i);
    // The sine term keeps the points off a smooth saturation curve.
    sobs.push_back(60.0 * (1.0 - std::exp(-0.3 * i)) + 0.5 * std::sin(i));
  }
  return Curve(sobs, inds);
}

TEST_F(CurveFitTest, ParallelFitsTraceInTheOrderOfSampleCounts) {
  const auto curve = AccumulationCurve(24);
  RunSettings settings;
  settings.CalcF3F5F6 = true;

  const fs::path sequentialPath = TracePath("sequential");
  std::vector<FitRecord> expected(curve.size());
  {
    // The scope ends the life of the debug file before its text is read back below.
    DebugFile debug;
    debug.Open(sequentialPath.string());
    FittingState state(debug);
    // The reference loop fixes the expected trace order: by sample count, and within one count F3,
    // F5, F6, then MMFm. It starts at index 1, so the first fit has two points.
    for (std::int32_t q = 1; q < static_cast<std::int32_t>(curve.size()); ++q) {
      F3Fit(state, curve, expected[q], q, -1);
      F5Fit(state, curve, expected[q], q, -1);
      F6Fit(state, curve, expected[q], q, -1);
      MMm(curve, expected[q], q);
      MMFm(state, curve, expected[q], q, -1);
    }
  }
  const fs::path parallelPath = TracePath("parallel");
  std::vector<FitRecord> fits(curve.size());
  {
    DebugFile debug;
    debug.Open(parallelPath.string());
    FitMeanCurve(curve, fits, settings, debug);
  }
  const std::string trace = ReadFile(parallelPath);
  EXPECT_EQ(trace, ReadFile(sequentialPath));
  EXPECT_EQ(trace.rfind("F3:Run -1, 2 QUADS:\n", 0), 0u);
  for (std::size_t q = 0; q < curve.size(); ++q) {
    for (const auto& slot : kFitSlots) {
      const double a = expected[q].*slot.member, b = fits[q].*slot.member;
      // NaN compares unequal to itself, so a fit that gives NaN both ways needs its own clause.
      EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << q << " " << slot.name;
    }
  }
  fs::remove(sequentialPath);
  fs::remove(parallelPath);
}

TEST(FitMeanCurve, WithoutF3F5F6TheirFieldsKeepTheirValues) {
  const auto curve = AccumulationCurve(6);
  RunSettings settings;
  settings.CalcF3F5F6 = false;
  std::vector<FitRecord> fits(curve.size());
  // Markers that differ from the zero of a new record, so a write by a skipped fit would show.
  fits[3].F3m_P = 11;
  fits[3].F6m_a = 12;
  DebugFile debug;
  FitMeanCurve(curve, fits, settings, debug);
  EXPECT_EQ(fits[3].F3m_P, 11.0);
  EXPECT_EQ(fits[3].F6m_a, 12.0);
  EXPECT_EQ(fits[3].F5m_P, 0.0);
  EXPECT_NE(fits[3].MMm, 0.0);
  EXPECT_NE(fits[3].MMFm, 0.0);
  // Index 0 stands for a single point and is not fitted, so its record stays zero.
  for (const auto& slot : kFitSlots) EXPECT_EQ(fits[0].*slot.member, 0.0) << slot.name;
}

}  // namespace
}  // namespace tavo
