/*
 * Turns CSV text into an R data frame in two passes. CsvRows cuts the text into unquoted fields,
 * then CsvFrame builds one R vector per header entry, deciding between text and numbers from the
 * whole column. Row 0 is the header throughout, so the column helpers read data from row 1 on.
 */
#include "csv_frame.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace tavo_r {
namespace {

using Row = std::vector<std::string>;

// Splits the text into rows of fields; a quoted field may hold commas,
// doubled quotes and line feeds.
std::vector<Row> CsvRows(const std::string& csv) {
  std::vector<Row> rows;
  Row row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c != '"')
        field += c;
      else if (i + 1 < csv.size() && csv[i + 1] == '"')
        field += csv[++i];
      else
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      // A moved-from string has no guaranteed content, so it is cleared before the next field is
      // gathered.
      field.clear();
    } else if (c == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
    } else if (c != '\r') {
      field += c;
    }
  }
  // A last line without a line feed still counts as a row; after a closing line feed both are
  // empty and no extra row appears.
  if (!field.empty() || !row.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

// A short row (there should be none) reads as empty fields.
const std::string& Field(const Row& row, std::size_t column) {
  static const std::string kEmpty;
  return column < row.size() ? row[column] : kEmpty;
}

// The number a field spells; none for text. An empty field is NA.
std::optional<double> NumberOf(const std::string& field) {
  if (field.empty()) return NA_REAL;
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  // The number must use up the whole field: "12a" stops after "12" and makes the column text.
  if (end != field.c_str() + field.size()) return std::nullopt;
  return value;
}

bool AllNumbers(const std::vector<Row>& rows, std::size_t column) {
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (!NumberOf(Field(rows[i], column))) return false;
  return true;
}

SEXP Column(const std::vector<Row>& rows, std::size_t column, bool text) {
  const R_xlen_t n = static_cast<R_xlen_t>(rows.size()) - 1;
  if (text) {
    Rcpp::CharacterVector values(n);
    for (R_xlen_t i = 0; i < n; ++i) values[i] = Field(rows[i + 1], column);
    return values;
  }
  Rcpp::NumericVector values(n);
  // The dereference relies on text being false only for a column AllNumbers has accepted.
  for (R_xlen_t i = 0; i < n; ++i) values[i] = *NumberOf(Field(rows[i + 1], column));
  return values;
}

}  // namespace

Rcpp::DataFrame CsvFrame(const std::string& csv) {
  const std::vector<Row> rows = CsvRows(csv);
  if (rows.empty()) return Rcpp::DataFrame::create();
  const Row& header = rows.front();
  Rcpp::List columns(header.size());
  for (std::size_t c = 0; c < header.size(); ++c)
    columns[c] = Column(rows, c, header[c].rfind("assemblage", 0) == 0 || !AllNumbers(rows, c));
  columns.attr("names") = Rcpp::wrap(header);
  columns.attr("class") = "data.frame";
  // R's compact form of automatic row names: three data rows are stored as c(NA, -3).
  columns.attr("row.names") =
      Rcpp::IntegerVector::create(NA_INTEGER, -static_cast<int>(rows.size() - 1));
  return columns;
}

}  // namespace tavo_r
