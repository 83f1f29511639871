#pragma once
// Rounding of counts. Every place that turns an expected number of
// individuals into a count rounds the same way, so the totals of different
// steps agree.

#include <cmath>
#include <cstdint>
#include <limits>

namespace tavo {

// Integer part, plus one when the fractional part is at least 0.5; both parts
// carry the sign of x, so negative values are truncated toward zero. Values
// beyond the 32-bit range saturate (and NaN gives 0) instead of overflowing
// the conversion.
inline std::int32_t RoundHalfUp(double x) {
  double whole = 0.0;
  const double fraction = std::modf(x, &whole);
  if (fraction >= 0.5) whole += 1.0;
  if (std::isnan(whole)) return 0;
  if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(whole);
}

}  // namespace tavo
