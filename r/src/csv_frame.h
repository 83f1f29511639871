#pragma once
// tavo's CSV tables as R data frames. The numbers are read back from the
// very text tavo-cli writes, so a data frame holds the CLI's numbers to the
// last printed digit, whatever R would have rounded differently.

#include <Rcpp.h>

#include <string>

namespace tavo_r {

// A header line and rows, fields quoted as RFC 4180 says. A column is
// numeric when every field is a number ("inf" and "nan" as tavo spells
// them; an empty field is NA), text otherwise; "assemblage" (and
// "assemblage_1", "assemblage_2") is always text.
Rcpp::DataFrame CsvFrame(const std::string& csv);

}  // namespace tavo_r
