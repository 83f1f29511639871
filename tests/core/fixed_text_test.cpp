#include "core/fixed_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/formatted_text.h"

namespace tavo {
namespace {

std::string Printf(double v, int precision) { return FormatString("%.*f", precision, v); }

// The reports' numbers must keep printf's bytes: every precision they use,
// over values of every magnitude and sign, exact binary halves (where the
// rounding rule shows), and the special values.
TEST(FixedText, WritesWhatPrintfWrites) {
  std::vector<double> values{0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             0.125,
                             0.375,
                             -0.0625,
                             1e-300,
                             5e-324,
                             123456789.123456789,
                             1e21,
                             -1e22,
                             9.9999999995,
                             0.0005,
                             0.0015,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-20, 25);
  for (int n = 0; n < 20000; ++n) values.push_back(std::ldexp(mantissa(rng), exponent(rng)));
  // Halves at the last printed digit: k / 2^m with small m.
  for (int k = -300; k <= 300; ++k) values.push_back(k / 1024.0);
  for (const int precision : {0, 1, 2, 3, 8, 12}) {
    for (const double v : values) {
      std::string fast;
      AppendFixed(fast, v, precision);
      ASSERT_EQ(fast, Printf(v, precision)) << "%." << precision << "f of " << v;
      ASSERT_EQ(FixedText(v, 9, precision), FormatString("%9.*f", precision, v));
    }
  }
}

}  // namespace
}  // namespace tavo
