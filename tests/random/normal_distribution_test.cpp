// The standard normal distribution function and quantile.

#include "random/normal_distribution.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavo {
namespace {

TEST(Erf, IsThePolynomialApproximation) {
  EXPECT_NEAR(Erf(0.0), 0.0, 1.2e-7);
  for (double x = -4.0; x <= 4.0; x += 0.125) {
    EXPECT_NEAR(Erf(x), std::erf(x), 1.2e-7 * std::erfc(std::fabs(x))) << x;
    if (x != 0.0) {
      EXPECT_EQ(Erf(-x), -Erf(x)) << x;
    }
  }
  // The polynomial, not the library function: they differ in the last digits.
  EXPECT_NE(Erf(0.5), std::erf(0.5));
}

TEST(NormalHelpers, KnownValues) {
  EXPECT_NEAR(NormalCdf(0.0), 0.5, 1e-7);
  EXPECT_NEAR(NormalCdf(1.96), 0.975, 1e-4);
  EXPECT_NEAR(NormalTwoSidedTail(1.96), 0.05, 1e-4);
  EXPECT_NEAR(NormalTwoSidedTail(0.0), 1.0, 1e-7);
}

TEST(NormalQuantileTest, GivesTheQuantilesToFullPrecision) {
  const struct {
    double p, x;
  } cases[] = {{0.975, 1.959963984540054},  {0.5, 0.0},
               {0.995, 2.5758293035489004}, {0.001, -3.090232306167813},
               {1e-10, -6.361340902404056}, {0.8, 0.8416212335729143}};
  for (const auto& c : cases) EXPECT_NEAR(c.x, NormalQuantile(c.p), 1e-14) << c.p;
  // Found by fuzzing: a level just below 1 gave z = NaN, and with it
  // intervals of 0 to infinity.
  const struct {
    double level, z;
  } levels[] = {{0.95, 1.959963984540054},
                {0.99, 2.5758293035489004},
                {0.9999999999999999, 8.292361075813595},
                {1e-300, 0.0}};
  for (const auto& c : levels) EXPECT_NEAR(c.z, IntervalZ(c.level), 1e-14) << c.level;
}

}  // namespace
}  // namespace tavo
