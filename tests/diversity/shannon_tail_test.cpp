// The tail of the Shannon estimator, sum over j >= 0 of A^(j+1) / (N + j),
// in each of its three forms, against long-double sums. The closed form of
// small samples loses up to three digits to cancellation (N = 20,
// A = 0.7: 2e-13); the others keep all but the last.

#include "diversity/shannon_tail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tavo {
namespace {

using Real = long double;

// Term by term while N(1 - A) is large (few terms), else the closed form
// A^(1-N) [-ln(1 - A) - sum_{r<N} A^r / r], which long double carries with
// digits to spare while N(1 - A) is small.
Real ReferenceTail(Real factor, std::int64_t size) {
  const Real n = static_cast<Real>(size);
  Real sum = 0;
  if (n * (1 - factor) >= 5) {
    Real power = factor;
    for (std::int64_t j = 0; power > 1e-25L * sum || j == 0; ++j, power *= factor)
      sum += power / (n + static_cast<Real>(j));
    return sum;
  }
  Real power = 1;
  for (std::int64_t r = 1; r < size; ++r) {
    power *= factor;
    sum += power / static_cast<Real>(r);
  }
  return std::pow(factor, 1 - n) * (-std::log1p(-factor) - sum);
}

TEST(ShannonTailTest, EveryFormAgreesWithLongDoubleSums) {
  for (const std::int64_t size : {20, 150, 4672, 250000, 1000000}) {
    for (const double gap : {0.3, 0.02, 5e-3, 1e-4, 1e-6, 1e-9}) {
      const double factor = 1.0 - gap;
      const Real expected = ReferenceTail(factor, size);
      const std::string at = "N = " + std::to_string(size) + ", 1 - A = " + std::to_string(gap);
      EXPECT_NEAR(1.0, ShannonTailSeries(factor, size) / static_cast<double>(expected), 1e-12)
          << at;
    }
  }
  EXPECT_EQ(0.0, ShannonTailSeries(0.0, 10));
}

// E1(1) and E1(2) from the tables of Abramowitz and Stegun (5.1).
TEST(ShannonTailTest, ExponentialIntegralOnBothSidesOfOne) {
  EXPECT_NEAR(1.0, ScaledExponentialIntegral(1.0) / std::exp(1.0) / 0.219383934395520274, 4e-15);
  EXPECT_NEAR(1.0, ScaledExponentialIntegral(2.0) / std::exp(2.0) / 0.048900510708061120, 4e-15);
}

}  // namespace
}  // namespace tavo
