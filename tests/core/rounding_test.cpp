/*
 * Checks RoundHalfUp against a table of doubles: 2.5 goes up to 3, -2.7 loses its fraction and
 * gives -2, values beyond 32 bits stop at the nearest limit, and NaN gives 0.
 */
#include "core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace tavo {
namespace {

struct RoundCase {
  double x;
  std::int32_t expected;
};

TEST(RoundHalfUp, RoundsHalfUpAndTruncatesNegativesTowardZero) {
  // The lowest limit is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int
  // literal.
  const RoundCase cases[] = {
      {0.0, 0},           {0.49999999, 0},
      {0.5, 1},           {2.5, 3},
      {2.4999, 2},        {10.0 / 4.0, 3},
      {7.0, 7},           {-0.5, 0},
      {-2.7, -2},         {-3.0, -3},
      {1e12, 2147483647}, {-1e12, -2147483647 - 1},
      {std::nan(""), 0},  {std::numeric_limits<double>::infinity(), 2147483647},
  };
  for (const RoundCase& c : cases) EXPECT_EQ(RoundHalfUp(c.x), c.expected) << c.x;
}

}  // namespace
}  // namespace tavo
