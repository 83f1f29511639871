// tavo's CSV tables as the blocks a DataFrame is made of: the float64, the
// int64 and the text columns each as one 2-D array (or rows of text), split
// and typed in one pass. Numbers are read from the very text tavo writes
// (from_chars, correctly rounded), so a frame holds the file's numbers to
// the last printed digit, as pandas.read_csv(float_precision="round_trip")
// reads them, at a fraction of its cost for a small table.
//
// A column is int64 when every field is a whole number, float64 when every
// field is a number or stands for a missing one, text otherwise (and when
// there are no rows). Missing is "NA"; with blanks_missing also an empty
// field and "nan" (read_csv's keep_default_na=False, na_values=["NA"] reads
// those two as text).

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "bindings.h"

namespace tavo::python {
namespace {

namespace py = pybind11;

// The fields of a table, row by row, as views into the text or, for a
// quoted field, into its unquoted copy: a number's field is read where it
// lies, without a string of its own.
struct CsvFields {
  std::deque<std::string> unquoted;
  std::vector<std::string_view> fields;  // row after row
  std::size_t columns = 0;               // the header's
};

// Where the field that opens at i ends (a comma, a line feed or the end).
std::size_t FieldEnd(const std::string& csv, std::size_t i) {
  while (i < csv.size() && csv[i] != ',' && csv[i] != '\n') ++i;
  return i;
}

// The quoted field that opens at i: its text, and i moved past it.
std::string Unquoted(const std::string& csv, std::size_t& i) {
  std::string text;
  for (++i; i < csv.size(); ++i) {
    if (csv[i] != '"') {
      text += csv[i];
    } else if (i + 1 < csv.size() && csv[i + 1] == '"') {
      text += csv[++i];
    } else {
      ++i;
      break;
    }
  }
  return text;
}

CsvFields Split(const std::string& csv) {
  CsvFields t;
  std::size_t i = 0;
  bool header = true;
  while (i < csv.size()) {
    std::string_view field;
    if (csv[i] == '"') {
      field = t.unquoted.emplace_back(Unquoted(csv, i));
      i = FieldEnd(csv, i);
    } else {
      const std::size_t end = FieldEnd(csv, i);
      field = std::string_view(csv).substr(i, end - i);
      if (!field.empty() && field.back() == '\r') field.remove_suffix(1);
      i = end;
    }
    t.fields.push_back(field);
    if (header) ++t.columns;
    if (i < csv.size() && csv[i] == '\n') header = false;
    ++i;
  }
  return t;
}

enum class Kind { kWhole, kNumber, kText };

bool Missing(std::string_view s, bool blanksMissing) {
  return s == "NA" || (blanksMissing && (s.empty() || s == "nan"));
}

// The kind of a field, and its value when it is a number.
Kind Read(std::string_view s, bool blanksMissing, double& number, std::int64_t& whole) {
  if (Missing(s, blanksMissing)) {
    number = std::numeric_limits<double>::quiet_NaN();
    return Kind::kNumber;
  }
  if (s.empty() || s == "nan") return Kind::kText;
  const char* end = s.data() + s.size();
  if (const auto w = std::from_chars(s.data(), end, whole); w.ec == std::errc() && w.ptr == end)
    return Kind::kWhole;
  const auto n = std::from_chars(s.data(), end, number);
  return n.ec == std::errc() && n.ptr == end ? Kind::kNumber : Kind::kText;
}

struct Column {
  Kind kind = Kind::kWhole;
  std::vector<double> numbers;
  std::vector<std::int64_t> wholes;
};

Column Typed(const CsvFields& t, std::size_t c, std::size_t rows, bool text, bool blanksMissing) {
  Column column;
  column.kind = text || rows == 0 ? Kind::kText : Kind::kWhole;
  column.numbers.resize(rows);
  column.wholes.resize(rows);
  for (std::size_t r = 0; r < rows && column.kind != Kind::kText; ++r) {
    const Kind kind =
        Read(t.fields[(r + 1) * t.columns + c], blanksMissing, column.numbers[r], column.wholes[r]);
    if (kind == Kind::kWhole) column.numbers[r] = static_cast<double>(column.wholes[r]);
    if (kind != Kind::kWhole) column.kind = kind;
  }
  return column;
}

// The columns of one kind as a block: their places and a 2-D array (text:
// a list of rows of str).
py::tuple Block(const CsvFields& t, const std::vector<Column>& columns, Kind kind,
                std::size_t rows) {
  std::vector<std::size_t> places;
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (columns[c].kind == kind) places.push_back(c);
  const std::size_t k = places.size();
  if (kind == Kind::kText) {
    py::list values(k);
    for (std::size_t j = 0; j < k; ++j) {
      py::list row(rows);
      for (std::size_t r = 0; r < rows; ++r) {
        const std::string_view s = t.fields[(r + 1) * t.columns + places[j]];
        row[r] = py::str(s.data(), s.size());
      }
      values[j] = row;
    }
    return py::make_tuple(places, values);
  }
  if (kind == Kind::kWhole) {
    py::array_t<std::int64_t> values({k, rows});
    for (std::size_t j = 0; j < k; ++j)
      std::copy(columns[places[j]].wholes.begin(), columns[places[j]].wholes.end(),
                values.mutable_data(j, 0));
    return py::make_tuple(places, values);
  }
  py::array_t<double> values({k, rows});
  for (std::size_t j = 0; j < k; ++j)
    std::copy(columns[places[j]].numbers.begin(), columns[places[j]].numbers.end(),
              values.mutable_data(j, 0));
  return py::make_tuple(places, values);
}

// (header, rows, blocks): the blocks of the float64, int64 and text
// columns, each (places, values); the columns named in textColumns stay
// text.
py::tuple CsvBlocks(const std::string& csv, const std::vector<std::string>& textColumns,
                    bool blanksMissing) {
  const CsvFields t = Split(csv);
  if (t.columns == 0) return py::make_tuple(py::list(), 0, py::list());
  // A short last row (there should be none) is left out.
  const std::size_t rows = t.fields.size() / t.columns - 1;
  std::vector<std::string> header(t.fields.begin(), t.fields.begin() + t.columns);
  std::vector<Column> columns;
  for (std::size_t c = 0; c < t.columns; ++c) {
    const bool text =
        std::find(textColumns.begin(), textColumns.end(), header[c]) != textColumns.end();
    columns.push_back(Typed(t, c, rows, text, blanksMissing));
  }
  py::list blocks;
  for (const Kind kind : {Kind::kNumber, Kind::kWhole, Kind::kText}) {
    const py::tuple block = Block(t, columns, kind, rows);
    if (py::len(block[0]) > 0) blocks.append(block);
  }
  return py::make_tuple(header, rows, blocks);
}

}  // namespace

void BindCsvBlocks(py::module_& m) {
  m.def("csv_blocks", &CsvBlocks, py::arg("csv"), py::arg("text_columns"),
        py::arg("blanks_missing"));
}

}  // namespace tavo::python
