/*
 * Tests the driver that fits all points of a mean curve in parallel. One test makes the same fits
 * by sequential calls and demands equal parameters and an identical trace, so the order in which
 * threads finish must not show. The other switches the F3, F5 and F6 fits off and checks that
 * their fields are left alone while the Michaelis-Menten fits still run.
 */
#include "runs/mean_curve_fits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "estimators/michaelis_menten.h"
#include "estimators/saturation_fits.h"
#include "tests/support/mean_curve.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

// A saturating mean curve like the ones runs produce.
std::vector<CountRecord> AccumulationCurve(int points) {
  std::vector<double> sobs, inds;
  for (int i = 1; i <= points; ++i) {
    inds.push_back(40.0 * i);
    sobs.push_back(60.0 * (1.0 - std::exp(-0.3 * i)) + 0.5 * std::sin(i));
  }
  return MeanCurve(sobs, inds);
}

TEST(FitMeanCurve, ParallelFitsTraceInTheOrderOfSampleCounts) {
  const auto curve = AccumulationCurve(24);
  RunSettings settings;
  settings.CalcF3F5F6 = true;

  TempDir dir;
  const std::string sequentialPath = (dir.Path() / "sequential.dbg").string();
  // One record per point, indexed like the curve; both ways start from fresh records, so entry 0
  // must agree as well.
  std::vector<FitRecord> expected(curve.size());
  {
    DebugFile debug;
    debug.Open(sequentialPath);
    FittingState state(debug);
    // Index q means a fit over q + 1 points, so the loop runs from 2 points up to all 24.
    for (std::int32_t q = 1; q < static_cast<std::int32_t>(curve.size()); ++q) {
      F3Fit(state, curve, expected[q], q, -1);
      F5Fit(state, curve, expected[q], q, -1);
      F6Fit(state, curve, expected[q], q, -1);
      MMm(curve, expected[q], q);
      MMFm(state, curve, expected[q], q, -1);
    }
  }
  const std::string parallelPath = (dir.Path() / "parallel.dbg").string();
  std::vector<FitRecord> fits(curve.size());
  {
    DebugFile debug;
    debug.Open(parallelPath);
    FitMeanCurve(curve, fits, settings, debug);
  }
  const std::string trace = ReadFile(parallelPath);
  // Whole texts are compared: a block of trace lines out of place fails even if all parameters
  // agree.
  EXPECT_EQ(trace, ReadFile(sequentialPath));
  EXPECT_EQ(trace.rfind("F3:Run -1, 2 QUADS:\n", 0), 0u);
  for (std::size_t q = 0; q < curve.size(); ++q) {
    for (const auto& slot : kFitSlots) {
      const double a = expected[q].*slot.member, b = fits[q].*slot.member;
      EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << q << " " << slot.name;
    }
  }
}

TEST(FitMeanCurve, WithoutF3F5F6TheirFieldsKeepTheirValues) {
  const auto curve = AccumulationCurve(6);
  RunSettings settings;
  settings.CalcF3F5F6 = false;
  std::vector<FitRecord> fits(curve.size());
  // Values no skipped fit may overwrite; F5m_P is left at its initial zero and must still be zero
  // afterwards.
  fits[3].F3m_P = 11;
  fits[3].F6m_a = 12;
  DebugFile debug;
  FitMeanCurve(curve, fits, settings, debug);
  EXPECT_EQ(fits[3].F3m_P, 11.0);
  EXPECT_EQ(fits[3].F6m_a, 12.0);
  EXPECT_EQ(fits[3].F5m_P, 0.0);
  EXPECT_NE(fits[3].MMm, 0.0);
  EXPECT_NE(fits[3].MMFm, 0.0);
  for (const auto& slot : kFitSlots) EXPECT_EQ(fits[0].*slot.member, 0.0) << slot.name;
}

}  // namespace
}  // namespace tavo
