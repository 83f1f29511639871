/*
 * Runs vsnprintf twice, once to count the characters and once to write them, so no fixed buffer
 * limits a text's length; values that are not finite are spelled out before any format sees them.
 */
#include "core/formatted_text.h"

#include <cmath>
#include <cstdio>

namespace tavo {

std::string FormatStringV(const char* format, std::va_list args) {
  std::va_list copy;
  // The counting pass uses up the list it is given, so it gets a copy and args stays fresh for the
  // writing pass.
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed <= 0) return {};
  std::string out(static_cast<std::size_t>(needed), '\0');
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  return out;
}

std::string FormatString(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string out = FormatStringV(format, args);
  va_end(args);
  return out;
}

std::string SpelledNumber(double x, const char* format) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  return FormatString(format, x);
}

}  // namespace tavo
