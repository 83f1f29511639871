#pragma once
// Text by printf conventions, of any length, and the one spelling of the
// numbers that are not finite, which every report shares.

#include <cstdarg>
#include <string>

namespace tavo {

// Formats with printf conventions into a std::string of any length.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, std::va_list args);

// x by a printf format that takes one double, but "inf", "-inf" and "nan",
// unpadded, for the values that are not finite: the C libraries disagree on
// those (glibc prints a negative NaN as "-nan"), and other programs read
// the tables.
std::string SpelledNumber(double x, const char* format);

}  // namespace tavo
