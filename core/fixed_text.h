#pragma once
// Numbers in fixed notation, as printf's "%.Nf" writes them, without
// printf. The reports and the debug trace hold tens of thousands of such
// numbers, and printf converts each by arbitrary-precision arithmetic; the
// conversion here finds the same digits by a faster exact method
// (std::to_chars, which the standard defines to give printf's digits in the
// "C" locale: correctly rounded, ties to even on exact binary halves).
// The tests compare the two over many values, the special ones included.

#include <string>

namespace tavo {

// Appends what printf("%.*f", precision, v) writes.
void AppendFixed(std::string& out, double v, int precision);

// What printf("%*.*f", width, precision, v) writes: right-justified in
// width characters, none cut when the number is wider.
std::string FixedText(double v, int width, int precision);

}  // namespace tavo
