#include "core/qa_file.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "core/community_table.h"
#include "core/file_handle.h"
#include "core/line_reader.h"
#include "core/write_failure.h"

namespace tavo {

namespace {

// A header line as the reader gave it, ended so that the reader gives it
// back: the reader drops one carriage return before the line feed, so a
// line that still ends in one (a title of "T\r\r\n") needs it again.
std::string CopiedLine(const std::string& line) {
  return line + (!line.empty() && line.back() == '\r' ? "\r\n" : "\n");
}

}  // namespace

std::string QAFileName(const std::string& inputPath) {
  const std::size_t keep = inputPath.size() >= 4 ? inputPath.size() - 4 : 0;
  return inputPath.substr(0, keep) + ".vec";
}

std::string QAFileHeader(const DataSet& data, std::FILE* in) {
  // A community table has no such lines; its title and sizes stand in.
  if (IsCommunityTablePath(data.InputPath))
    return data.Title + "\n" + FormatString("%d %d\n", data.SpMax, data.QdMax);
  std::rewind(in);
  std::string header;
  std::string line;
  for (int n = 0; n < 2; ++n) {
    ReadLine(in, line);
    header += CopiedLine(line);
  }
  return header;
}

std::string QAFileRows(const DataSet& data) {
  static const std::string kBlank(10, ' ');
  std::string rows;
  const std::int32_t n = std::max(data.QdMax, data.SpMax);
  for (std::int32_t i = 0; i < n; ++i) {
    rows += i < data.QdMax ? FormatString("%10d", data.SampleSizes[i]) : kBlank;
    rows += i < data.SpMax ? FormatString("%10.6f", data.RelAbund[i]) : kBlank;
    rows += '\n';
  }
  return rows;
}

bool WriteQAFile(const DataSet& data, std::FILE* in, MessageLog& log) {
  if (in == nullptr && !IsCommunityTablePath(data.InputPath)) return false;
  const std::string name = QAFileName(data.InputPath);
  File out(std::fopen(name.c_str(), "w+"));
  if (!out) {
    // Losing an auxiliary file is no reason to lose the loaded data set.
    LogPrintf(log, "Unable to open G.QAFile '%s' for read/write. Continuing without it.\n",
              name.c_str());
    log.NoteUnwrittenFile(name);
    return false;
  }
  std::string text = QAFileHeader(data, in);
  LogPrintf(log, "....writing quadrat size/abundance distribution file.\n");
  text += QAFileRows(data);
  if (!WriteAndClose(std::move(out), text)) {
    LogWriteFailure(log, name);
    return false;
  }
  return true;
}

}  // namespace tavo
