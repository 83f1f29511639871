#include "core/community_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>

#include "core/csv_fields.h"
#include "core/dataset_ops.h"
#include "core/input_syntax.h"
#include "core/read_guard.h"

namespace tavo {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t kShownTextMax = 40;  // a long cell is shown by its start

enum class CellKind { kCount, kMissing, kDecimal, kNegative, kTooBig, kText };

struct Cell {
  CellKind kind = CellKind::kText;
  std::int32_t value = 0;
};

bool IsMissing(const std::string& text) {
  return text.empty() || text == "NA" || text == "NaN" || text == "N/A";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// A decimal number as spreadsheets and R write one: a sign, digits, a
// decimal point or comma with digits, an exponent. On success `number` is
// the text with a decimal point, ready for from_chars (which would also take
// "inf" and "nan", hence this check first). *groupLike tells whether the
// number is digits, a mark and exactly three digits: "1.000" and "1,000"
// may be one thousand written with a thousands separator.
bool NumberText(std::string_view text, std::string& number, bool* groupLike = nullptr) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t intStart = i;
  i = SkipDigits(text, i);
  bool digits = i > intStart;
  std::size_t mark = std::string_view::npos;
  std::size_t fractionDigits = 0;
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    mark = i;
    const std::size_t fracStart = ++i;
    i = SkipDigits(text, i);
    fractionDigits = i - fracStart;
    digits = digits || fractionDigits > 0;
  }
  const std::size_t mantissaEnd = i;
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t expStart = i;
    i = SkipDigits(text, i);
    if (i == expStart) return false;
  }
  if (i != text.size()) return false;
  if (groupLike)
    *groupLike = mark != std::string_view::npos && mark > intStart && fractionDigits == 3 &&
                 mantissaEnd == i;
  number.assign(text.substr(text[0] == '+' ? 1 : 0));
  if (mark != std::string_view::npos) number[mark - (text[0] == '+' ? 1 : 0)] = '.';
  return true;
}

Cell ClassifyCount(const std::string& text) {
  if (IsMissing(text)) return {CellKind::kMissing};
  std::string number;
  bool groupLike = false;
  if (!NumberText(text, number, &groupLike)) return {CellKind::kText};
  // A whole number may be written with a zero fraction ("3.0"), but not
  // when the fraction could be a group of thousands: refuse rather than
  // read 1000 as 1.
  if (groupLike) return {CellKind::kDecimal};
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc()) {  // beyond the range of a double, or below its smallest step
    if (number[0] == '-') return {CellKind::kNegative};
    const bool tiny =
        number.find("e-") != std::string::npos || number.find("E-") != std::string::npos;
    return {tiny ? CellKind::kDecimal : CellKind::kTooBig};
  }
  if (value < 0) return {CellKind::kNegative};
  if (value != std::floor(value)) return {CellKind::kDecimal};
  if (value > static_cast<double>(kInt32Max)) return {CellKind::kTooBig};
  return {CellKind::kCount, static_cast<std::int32_t>(value)};
}

bool IsNameLike(const CsvField& field) {
  std::string number;
  return field.quoted || (!IsMissing(field.text) && !NumberText(field.text, number));
}

// The first row is a header when any of its cells past the first (its only
// cell, in a one-column table) is a name: the first cell of a data row may
// be a sample name, so it proves nothing.
bool IsHeader(const CsvRecord& record) {
  const auto from = record.fields.size() == 1 ? record.fields.begin() : record.fields.begin() + 1;
  return std::any_of(from, record.fields.end(), IsNameLike);
}

std::string Shown(const std::string& text) {
  return text.size() <= kShownTextMax ? text : text.substr(0, kShownTextMax) + "...";
}

struct Layout {
  char delimiter = ',';
  bool header = false;
  bool rowNames = false;
  std::size_t headerCells = 0;
  std::size_t rowCells = 0;  // cells of every data row
  std::int64_t dataRows = 0;

  std::size_t CountColumns() const { return rowCells - (rowNames ? 1 : 0); }
};

void LogSplitError(const CsvReader& reader, MessageLog& log) {
  const CsvError& e = reader.Error();
  LogPrintf(log, "Error: line %lld, column %zu: %s.\n", e.line, e.column, e.reason.c_str());
}

// First pass: the header, the name column and the size, without keeping
// any cell.
bool ScanLayout(std::string_view text, Layout& layout, MessageLog& log) {
  CsvReader reader(text, layout.delimiter);
  CsvRecord record;
  bool more = reader.Next(record);
  bool headerFirstCellEmpty = false;
  if (more && IsHeader(record)) {
    layout.header = true;
    layout.headerCells = record.fields.size();
    headerFirstCellEmpty = record.fields[0].text.empty();
    more = reader.Next(record);
  }
  for (; more; more = reader.Next(record)) {
    if (layout.dataRows++ == 0) layout.rowCells = record.fields.size();
    layout.rowNames = layout.rowNames || IsNameLike(record.fields[0]);
  }
  if (reader.Failed()) {
    LogSplitError(reader, log);
    return false;
  }
  if (layout.dataRows == 0) {
    LogPrintf(log, layout.header ? "Error: the input file has a header but no rows of counts.\n"
                                 : "Error: the input file holds no table.\n");
    return false;
  }
  if (layout.header) {
    const bool shorterHeader = layout.headerCells + 1 == layout.rowCells;
    layout.rowNames = layout.rowNames || shorterHeader || headerFirstCellEmpty;
    if (!shorterHeader) layout.rowCells = layout.headerCells;
  }
  if (layout.CountColumns() == 0) {
    LogPrintf(log, "Error: the table has names but no column of counts.\n");
    return false;
  }
  return true;
}

bool RefuseMissing(const CsvField& field, std::size_t column, const std::string& ask,
                   MessageLog& log) {
  const std::string how = ask.empty() ? "" : " (" + ask + ")";
  LogPrintf(log,
            "Error: line %lld, column %zu: the count is missing ('%s'); missing counts are read "
            "as 0 only when asked%s.\n",
            field.line, column, Shown(field.text).c_str(), how.c_str());
  return false;
}

// Refuses a cell that is not a count, by its kind; counts a missing cell
// read as 0.
bool AcceptCell(const Cell& cell, const CsvField& field, std::size_t column,
                const TableOptions& options, std::int64_t& missing, MessageLog& log) {
  const char* text = nullptr;
  switch (cell.kind) {
    case CellKind::kCount:
      return true;
    case CellKind::kMissing:
      if (options.naAsZero) {
        ++missing;
        return true;
      }
      return RefuseMissing(field, column, options.naAsZeroAsk, log);
    case CellKind::kDecimal:
      text = "the count '%s' is not a whole number";
      break;
    case CellKind::kNegative:
      text = "the count '%s' is negative";
      break;
    case CellKind::kTooBig:
      text = "the count '%s' does not fit in a 32-bit integer";
      break;
    case CellKind::kText:
      text = "'%s' is not a count";
      break;
  }
  const std::string reason = FormatString(text, Shown(field.text).c_str());
  LogPrintf(log, "Error: line %lld, column %zu: %s.\n", field.line, column, reason.c_str());
  return false;
}

std::vector<std::string> HeaderNames(const CsvRecord& header, const Layout& layout) {
  std::vector<std::string> names;
  const std::size_t skip = header.fields.size() == layout.rowCells && layout.rowNames ? 1 : 0;
  for (std::size_t i = skip; i < header.fields.size(); ++i) names.push_back(header.fields[i].text);
  return names;
}

// Second pass: the counts, each placed by the orientation.
bool FillTable(std::string_view text, const Layout& layout, bool transpose,
               const TableOptions& options, CommunityTable& table, MessageLog& log) {
  CsvReader reader(text, layout.delimiter);
  CsvRecord record;
  std::vector<std::string> columnNames;
  std::vector<std::string> rowNames;
  if (layout.header && reader.Next(record)) columnNames = HeaderNames(record, layout);
  const std::size_t first = layout.rowNames ? 1 : 0;
  for (std::size_t row = 0; reader.Next(record); ++row) {
    if (record.fields.size() != layout.rowCells) {
      LogPrintf(log, "Error: line %lld: %zu cells in this row where the table has %zu.\n",
                record.line, record.fields.size(), layout.rowCells);
      return false;
    }
    if (layout.rowNames) rowNames.push_back(record.fields[0].text);
    for (std::size_t c = first; c < record.fields.size(); ++c) {
      const CsvField& field = record.fields[c];
      const Cell cell = ClassifyCount(field.text);
      if (!AcceptCell(cell, field, c + 1, options, table.missingCounts, log)) return false;
      std::int32_t& slot = transpose ? table.matrix[c - first][row] : table.matrix[row][c - first];
      slot = cell.value;
    }
  }
  table.sampleNames = std::move(transpose ? columnNames : rowNames);
  table.speciesNames = std::move(transpose ? rowNames : columnNames);
  return true;
}

bool ReadWithLayout(std::string_view text, const Layout& layout, const TableOptions& options,
                    CommunityTable& table, MessageLog& log) {
  const std::int64_t rows = layout.dataRows;
  const auto columns = static_cast<std::int64_t>(layout.CountColumns());
  bool transpose = options.speciesInRows;
  if (!transpose && options.askSpeciesInRows && layout.rowNames && rows > columns)
    transpose = options.askSpeciesInRows();
  const std::int64_t species = transpose ? rows : columns;
  const std::int64_t samples = transpose ? columns : rows;
  if (species > kInt32Max || samples > kInt32Max ||
      !TableFitsInMemory(static_cast<std::int32_t>(species), static_cast<std::int32_t>(samples))) {
    LogPrintf(log,
              "Error: the table holds %lld species x %lld samples, more than memory can hold.\n",
              static_cast<long long>(species), static_cast<long long>(samples));
    return false;
  }
  table.matrix.assign(static_cast<std::size_t>(samples),
                      std::vector<std::int32_t>(static_cast<std::size_t>(species), 0));
  return FillTable(text, layout, transpose, options, table, log);
}

}  // namespace

bool IsCommunityTablePath(const std::string& path) {
  const std::string ending = FileEnding(path);
  return ending == "csv" || ending == "tsv" || ending == "txt";
}

bool ReadCommunityTable(std::string_view text, const TableOptions& options, CommunityTable& table,
                        MessageLog& log) {
  table = CommunityTable{};
  text = WithoutByteOrderMark(text);
  Layout layout;
  layout.delimiter = DetectDelimiter(text);
  const bool ok = ReadWithinEdge(
      [&] {
        return ScanLayout(text, layout, log) && ReadWithLayout(text, layout, options, table, log);
      },
      [&] { LogPrintf(log, "Error: not enough memory for the table.\n"); }, log);
  if (!ok) table = CommunityTable{};
  return ok;
}

}  // namespace tavo
