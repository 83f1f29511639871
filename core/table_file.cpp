/*
 * Loads a community table into a data set. ReadTableFile runs ReadTable inside ReadWithinEdge, so
 * an exception while reading becomes a logged refusal. ReadTable takes in the whole text, parses
 * it, moves the result into the data set and computes the totals; the quadrat file comes last,
 * once nothing else can fail the load.
 */
#include "core/table_file.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>

#include "core/dataset_ops.h"
#include "core/file_handle.h"
#include "core/qa_file.h"
#include "core/read_guard.h"

namespace tavo {
namespace {

constexpr std::size_t kTitleMax = 259;

bool ReadWholeFile(std::FILE* file, std::string& text) {
  char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  // fread returns 0 both at the end of the file and on an error; only ferror tells a complete text
  // from a truncated one.
  return std::ferror(file) == 0;
}

void LogOrientation(const DataSet& data, bool speciesInRows, MessageLog& log) {
  if (speciesInRows)
    LogPrintf(log, "......%d species in rows, %d samples in columns.\n", data.SpMax, data.QdMax);
  else
    LogPrintf(log, "......%d samples in rows, %d species in columns.\n", data.QdMax, data.SpMax);
}

bool ReadTable(DataSet& data, const TableOptions& options, bool writeQuadratFile, MessageLog& log) {
  const File in(std::fopen(data.InputPath.c_str(), "rb"));
  std::string text;
  if (!in || !ReadWholeFile(in.get(), text)) {
    LogPrintf(log, "Error opening file '%s' for reading.\n", data.InputPath.c_str());
    return false;
  }
  bool speciesInRows = options.speciesInRows;
  TableOptions asked = options;
  // Wraps the caller's question so that its answer is also kept for LogOrientation; if it is never
  // asked, the preset option stands.
  if (options.askSpeciesInRows)
    asked.askSpeciesInRows = [&] { return speciesInRows = options.askSpeciesInRows(); };
  CommunityTable table;
  if (!ReadCommunityTable(text, asked, table, log)) return false;
  // Swapping with an empty temporary gives up the text's buffer, which clear() need not do, so it
  // does not add to the memory used by the later steps.
  std::string().swap(text);

  data.Title = std::filesystem::path(data.InputPath).filename().string().substr(0, kTitleMax);
  // Both sizes are taken before the matrix is moved away, and matrix[0] relies on a successful
  // parse giving at least one row.
  data.QdMax = static_cast<std::int32_t>(table.matrix.size());
  data.SpMax = static_cast<std::int32_t>(table.matrix[0].size());
  data.Matrix = std::move(table.matrix);
  data.SampleNames = std::move(table.sampleNames);
  data.SpeciesNames = std::move(table.speciesNames);
  LogOrientation(data, speciesInRows, log);
  if (table.missingCounts > 0)
    LogPrintf(log, "Warning: %lld missing counts (empty or NA cells) were read as 0.\n",
              static_cast<long long>(table.missingCounts));
  if (!ComputeTotals(data, log)) return false;
  if (writeQuadratFile) WriteQAFile(data, nullptr, log);  // a missing quadrat file is not fatal
  return true;
}

}  // namespace

bool ReadTableFile(DataSet& data, const TableOptions& options, bool writeQuadratFile,
                   MessageLog& log) {
  LogPrintf(log, "..Reading input table...\n");
  return ReadWithinEdge([&] { return ReadTable(data, options, writeQuadratFile, log); },
                        [&] { LogPrintf(log, "Error: not enough memory for the table.\n"); }, log);
}

}  // namespace tavo
