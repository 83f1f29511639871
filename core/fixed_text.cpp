#include "core/fixed_text.h"

#include <array>
#include <charconv>

#include "core/message_log.h"

namespace tavo {

void AppendFixed(std::string& out, double v, int precision) {
  // Room for every number of the reports; a wider one (a value near 1e300,
  // or a long precision) goes the slow way.
  std::array<char, 64> digits;
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), v,
                                          std::chars_format::fixed, precision);
  if (error == std::errc())
    out.append(digits.data(), end);
  else
    out += FormatString("%.*f", precision, v);
}

std::string FixedText(double v, int width, int precision) {
  std::string number;
  AppendFixed(number, v, precision);
  if (number.size() >= static_cast<std::size_t>(width)) return number;
  return std::string(static_cast<std::size_t>(width) - number.size(), ' ') + number;
}

}  // namespace tavo
