#include "core/table_file.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>

#include "core/dataset_ops.h"
#include "core/file_handle.h"
#include "core/qa_file.h"

namespace tavo {
namespace {

constexpr std::size_t kTitleMax = 259;

bool ReadWholeFile(std::FILE* file, std::string& text) {
  char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  return std::ferror(file) == 0;
}

void LogOrientation(const GlobalRecord& G, bool speciesInRows, MessageLog& log) {
  if (speciesInRows)
    LogPrintf(log, "......%d species in rows, %d samples in columns.\n", G.SpMax, G.QdMax);
  else
    LogPrintf(log, "......%d samples in rows, %d species in columns.\n", G.QdMax, G.SpMax);
}

bool ReadTable(GlobalRecord& G, const TableOptions& options, MessageLog& log) {
  const File in(std::fopen(G.InputPath.c_str(), "rb"));
  std::string text;
  if (!in || !ReadWholeFile(in.get(), text)) {
    LogPrintf(log, "Error opening file '%s' for reading.\n", G.InputPath.c_str());
    return false;
  }
  bool speciesInRows = options.speciesInRows;
  TableOptions asked = options;
  if (options.askSpeciesInRows)
    asked.askSpeciesInRows = [&] { return speciesInRows = options.askSpeciesInRows(); };
  CommunityTable table;
  if (!ReadCommunityTable(text, asked, table, log)) return false;
  std::string().swap(text);

  G.Title = std::filesystem::path(G.InputPath).filename().string().substr(0, kTitleMax);
  G.QdMax = static_cast<std::int32_t>(table.matrix.size());
  G.SpMax = static_cast<std::int32_t>(table.matrix[0].size());
  G.Matrix = std::move(table.matrix);
  G.SampleNames = std::move(table.sampleNames);
  G.SpeciesNames = std::move(table.speciesNames);
  LogOrientation(G, speciesInRows, log);
  if (table.missingCounts > 0)
    LogPrintf(log, "Warning: %lld missing counts (empty or NA cells) were read as 0.\n",
              static_cast<long long>(table.missingCounts));
  if (!ComputeTotals(G, log)) return false;
  if (G.SaveOtherFiles) WriteQAFile(G, nullptr, log);  // a missing quadrat file is not fatal
  return true;
}

}  // namespace

bool ReadTableFile(GlobalRecord& G, const TableOptions& options, MessageLog& log) {
  LogPrintf(log, "..Reading input table...\n");
  try {
    return ReadTable(G, options, log);
  } catch (const std::bad_alloc&) {
    LogPrintf(log, "Error: not enough memory for the table.\n");
    return false;
  }
}

}  // namespace tavo
