#include "core/formatted_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tavo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every report spells the values that are not finite alike, whatever the
// format would pad or sign them to; finite values keep the format's bytes.
TEST(SpelledNumber, NonFiniteValuesHaveOneSpellingWhateverTheFormat) {
  const struct {
    double x;
    const char* format;
    const char* expected;
  } cases[] = {
      {kNaN, "%.15g", "nan"},
      {-kNaN, "%.15g", "nan"},  // glibc: "-nan"
      {kInf, "%10.3f", "inf"},
      {-kInf, "%.6g", "-inf"},
      {2.0 / 11.0, "%.15g", "0.181818181818182"},
      {2.0 / 11.0, "%.6g", "0.181818"},
      {95.0, "%g", "95"},
      {-1.5, "%8.2f", "   -1.50"},
      {1e300, "%.3e", "1.000e+300"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, SpelledNumber(c.x, c.format)) << c.format << " of " << c.x;
}

TEST(FormatString, HoldsTextOfAnyLength) {
  const std::string wide(100000, 'x');
  EXPECT_EQ("<" + wide + ">", FormatString("<%s>", wide.c_str()));
  EXPECT_EQ("", FormatString("%s", ""));
  EXPECT_EQ("7 of 12", FormatString("%d of %d", 7, 12));
}

}  // namespace
}  // namespace tavo
