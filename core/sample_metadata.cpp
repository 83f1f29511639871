/*
 * Reads sample metadata from CSV or TSV text into columns, samples and values. ReadSampleMetadata
 * drops a byte order mark and calls ReadRecords, which picks the delimiter from the header line,
 * skips comment records, takes the first remaining record as the header and passes each later one
 * to AddRow. A failure at any point empties the result again.
 */
#include "core/sample_metadata.h"

#include <algorithm>
#include <set>

#include "core/csv_fields.h"

namespace tavo {
namespace {

// QIIME 2's headers for the id column that begin like a comment line.
bool IsCommentLikeIdHeader(const std::string& cell) {
  static const char* const kHeaders[] = {"#SampleID", "#Sample ID", "#OTUID", "#OTU ID"};
  return std::any_of(std::begin(kHeaders), std::end(kHeaders),
                     [&](const char* h) { return cell == h; });
}

bool IsComment(const CsvRecord& record) {
  const CsvField& first = record.fields.front();
  // A quoted cell that begins with '#' is data, and so is a row whose first cell is one of the id
  // headers.
  return !first.quoted && first.text.starts_with('#') && !IsCommentLikeIdHeader(first.text);
}

// Where the header begins: comment lines before it may hold any delimiter,
// so the delimiter is read from the header line.
std::string_view FromHeaderLine(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    // Breaks at either character, so "\r\n" yields one extra empty line, which is skipped like any
    // blank line.
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string_view line = text.substr(start, end - start);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos) {
      // Cuts out the first cell at whichever delimiter comes first, since the real one is not
      // known yet. With no delimiter in the line, substr stops at the line's end.
      const std::string_view cell = line.substr(first, line.find_first_of(",;\t", first) - first);
      if (line[first] != '#' || IsCommentLikeIdHeader(std::string(cell))) return text.substr(start);
    }
    start = end + 1;
  }
  return {};
}

void LogSplitError(const CsvReader& reader, MessageLog& log) {
  const CsvError& e = reader.Error();
  LogPrintf(log, "Error: metadata file, line %lld, column %zu: %s.\n", e.line, e.column,
            e.reason.c_str());
}

// One sample's row: its name and a value per column.
bool AddRow(const CsvRecord& record, std::size_t columns, SampleMetadata& metadata,
            std::set<std::string>& seen, MessageLog& log) {
  // The extra one is the sample name, which columns does not count.
  if (record.fields.size() > columns + 1) {
    LogPrintf(log,
              "Error: metadata file, line %lld: %zu cells in this row where the header has %zu.\n",
              record.line, record.fields.size(), columns + 1);
    return false;
  }
  const std::string& name = record.fields.front().text;
  if (!seen.insert(name).second) {
    LogPrintf(log, "Error: metadata file, line %lld: sample '%s' has a second row.\n", record.line,
              name.c_str());
    return false;
  }
  // Starts with an empty value for each column, so a short row needs no further filling. values
  // and samples grow together: values[i] belongs to samples[i].
  std::vector<std::string>& values = metadata.values.emplace_back(columns);
  for (std::size_t c = 1; c < record.fields.size(); ++c) values[c - 1] = record.fields[c].text;
  metadata.samples.push_back(name);
  return true;
}

bool ReadRecords(std::string_view text, SampleMetadata& metadata, MessageLog& log) {
  // Only the delimiter is detected from the header on; the reader itself gets the whole text, and
  // its comment records are skipped in the loop.
  CsvReader reader(text, DetectDelimiter(FromHeaderLine(text)));
  CsvRecord record;
  bool header = false;
  std::vector<std::string> headerCells;
  std::set<std::string> seen;
  while (reader.Next(record)) {
    if (IsComment(record)) continue;  // also QIIME 2's "#q2:types" row
    if (!header) {
      header = true;
      for (const CsvField& f : record.fields) headerCells.push_back(f.text);
      continue;
    }
    // A header one cell shorter than its first row names no sample column.
    if (metadata.samples.empty() && record.fields.size() == headerCells.size() + 1)
      headerCells.insert(headerCells.begin(), "");
    // Drops the cell over the sample names. For the header "site,ph" and the first row "a,wet,7"
    // the insertion above has put an empty cell in front, so the columns are still site and ph.
    metadata.columns.assign(headerCells.begin() + 1, headerCells.end());
    if (!AddRow(record, metadata.columns.size(), metadata, seen, log)) return false;
  }
  if (reader.Failed()) {
    LogSplitError(reader, log);
    return false;
  }
  // A file with a header but no rows ends here, as does one that holds nothing but comments.
  if (metadata.samples.empty()) {
    LogPrintf(log, "Error: the metadata file holds no row of samples.\n");
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::size_t> SampleMetadata::Column(const std::string& name) const {
  const auto it = std::find(columns.begin(), columns.end(), name);
  if (it == columns.end()) return std::nullopt;
  return static_cast<std::size_t>(it - columns.begin());
}

std::optional<std::size_t> SampleMetadata::Sample(const std::string& name) const {
  const auto it = std::find(samples.begin(), samples.end(), name);
  if (it == samples.end()) return std::nullopt;
  return static_cast<std::size_t>(it - samples.begin());
}

bool ReadSampleMetadata(std::string_view text, SampleMetadata& metadata, MessageLog& log) {
  metadata = SampleMetadata{};
  const bool ok = ReadRecords(WithoutByteOrderMark(text), metadata, log);
  // Rows added before the error are dropped, so a caller does not see half a table.
  if (!ok) metadata = SampleMetadata{};
  return ok;
}

}  // namespace tavo
