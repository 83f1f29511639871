#pragma once
// Numbers in the CSV tables: full precision for other programs to read.

#include <string>

namespace tavo {

// %.15g, with "inf", "-inf" and "nan" spelled out (SpelledNumber).
std::string CsvNumber(double x);

}  // namespace tavo
