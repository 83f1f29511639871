/*
 * Builds the whole dump as one string and then hands it to a freshly truncated file, so formatting
 * is finished before the old file is touched.
 */
#include "random/shuffled_dump.h"

#include <cstdio>

#include "core/write_failure.h"

namespace tavo {

std::string ShuffledDumpText(const Table& table, std::int32_t Q, std::int32_t S,
                             const std::vector<double>& proportions) {
  std::int32_t present = 0;
  // The header's count comes first because it tells how many cells a row has: proportions 0.5, 0,
  // 0.5 give 2, and columns 0 and 2 are printed.
  for (std::int32_t k = 0; k < S; ++k) present += proportions[k] > 0;
  std::string text = "TAVO shuffled file. Printed for debug purposes.\n";
  text += FormatString("%d %d\n", present, Q);
  for (std::int32_t q = 0; q < Q; ++q) {
    for (std::int32_t k = 0; k < S; ++k)
      if (proportions[k] != 0) text += FormatString("%d ", table[q][k]);
    text += "\n";
  }
  return text;
}

bool WriteShuffledDump(MessageLog& log, const std::string& path, const Table& table, std::int32_t Q,
                       std::int32_t S, const std::vector<double>& proportions) {
  const std::string text = ShuffledDumpText(table, Q, S, proportions);
  if (!WriteAndClose(File(std::fopen(path.c_str(), "w")), text)) {
    LogPrintf(log, "Warning: could not write %s; the shuffled table is not saved.\n", path.c_str());
    // Recorded besides the warning, so the log also holds the path itself.
    log.NoteUnwrittenFile(path);
    return false;
  }
  return true;
}

}  // namespace tavo
