#pragma once
// Text fields of the CSV tables (RFC 4180): in double quotes, with a quote
// inside doubled.

#include <string>

namespace tavo {

// Always in quotes, so that a name that looks like a number stays a name.
std::string CsvQuoted(const std::string& text);

// In quotes only when the field needs them: a comma, a quote, a line break,
// or blanks at either end that a reader would otherwise drop.
std::string CsvText(const std::string& text);

}  // namespace tavo
