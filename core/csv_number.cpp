#include "core/csv_number.h"

#include <cmath>
#include <cstdio>

namespace tavo {

std::string CsvNumber(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.15g", x)), '\0');
  std::snprintf(text.data(), text.size() + 1, "%.15g", x);
  return text;
}

}  // namespace tavo
