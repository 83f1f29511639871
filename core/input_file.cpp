#include "core/input_file.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>

#include "core/dataset_ops.h"
#include "core/file_handle.h"
#include "core/input_syntax.h"
#include "core/int32_limits.h"
#include "core/line_reader.h"
#include "core/table_file.h"

namespace tavo {
namespace {

constexpr std::size_t kTitleMax = 259;
constexpr long long kFirstBodyLine = 3;  // lines 1 and 2 are the header

void LogOutOfMemory(const GlobalRecord& G, MessageLog& log) {
  LogPrintf(log, "Error: not enough memory for %d samples x %d species.\n", G.QdMax, G.SpMax);
}

// Reads sample q's line into a new row of Matrix, keeping the running total
// of individuals within a signed 32-bit integer.
bool ReadSampleRow(GlobalRecord& G, std::FILE* in, std::int32_t q, std::int64_t& total,
                   MessageLog& log) {
  const long long lineNo = kFirstBodyLine + q;
  std::string line;
  if (!ReadLine(in, line)) {
    LogPrintf(log, "Error: the input file ends before line %lld (sample %d of %d).\n", lineNo,
              q + 1, G.QdMax);
    return false;
  }
  std::vector<std::int32_t>& row = G.Matrix.emplace_back(static_cast<std::size_t>(G.SpMax), 0);
  std::string badRun;
  if (!ParseSampleLine(line, row, &badRun)) {
    LogPrintf(log, "Error: line %lld: the count %s does not fit in a 32-bit integer.\n", lineNo,
              badRun.c_str());
    return false;
  }
  for (std::int32_t cell : row) total += cell;
  if (total > kInt32Max) {
    LogPrintf(log, "Error: line %lld: the number of individuals exceeds %d.\n", lineNo,
              std::numeric_limits<std::int32_t>::max());
    return false;
  }
  return true;
}

bool ReadMatrixBody(GlobalRecord& G, std::FILE* in, MessageLog& log) {
  G.Matrix.reserve(static_cast<std::size_t>(G.QdMax));
  std::int64_t total = 0;
  for (std::int32_t q = 0; q < G.QdMax; ++q) {
    if (!ReadSampleRow(G, in, q, total, log)) return false;
  }
  if (!ComputeTotals(G, log)) return false;
  if (G.SaveOtherFiles) WriteQAFile(G, in, log);  // a missing quadrat file is not fatal
  return true;
}

// One row of a vector file: the sample size of sample i and/or the relative
// abundance of species i, by which of the two lists row i still belongs to.
bool ReadVectorRow(GlobalRecord& G, std::int32_t i, const std::string& line, MessageLog& log) {
  const long long lineNo = kFirstBodyLine + i;
  const bool hasSize = i < G.QdMax;
  const bool hasAbund = i < G.SpMax;
  const std::size_t wanted = (hasSize ? 1 : 0) + (hasAbund ? 1 : 0);
  const std::vector<std::string> words = SplitWords(line, wanted);
  if (words.size() < wanted) {
    LogPrintf(log, "Error: line %lld: expected %s.\n", lineNo,
              wanted == 2 ? "a sample size and a relative abundance"
                          : (hasSize ? "a sample size" : "a relative abundance"));
    return false;
  }
  if (hasSize) {
    if (!ParseSampleSize(words[0], G.SampleSizes[i])) {
      LogPrintf(log, "Error: line %lld: the sample size '%s' is not a whole number from 0 to %d.\n",
                lineNo, words[0].c_str(), std::numeric_limits<std::int32_t>::max());
      return false;
    }
    if (static_cast<std::int64_t>(G.TotalInds) + G.SampleSizes[i] > kInt32Max) {
      LogPrintf(log, "Error: line %lld: the number of individuals exceeds %d.\n", lineNo,
                std::numeric_limits<std::int32_t>::max());
      return false;
    }
    G.TotalInds += G.SampleSizes[i];
  }
  if (hasAbund) {
    const std::string& word = words[hasSize ? 1 : 0];
    if (!ParseRelAbund(word, G.RelAbund[i])) {
      LogPrintf(log,
                "Error: line %lld: the relative abundance '%s' is not a number of at least 0.\n",
                lineNo, word.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

bool AcceptInputPath(GlobalRecord& G, const std::string& path) {
  const std::string ending = FileEnding(path);
  G.IsVectorInput = ending == "vec" ? 1 : 0;
  return ending == "vec" || ending == "prn" || IsCommunityTablePath(path);
}

bool ReadHeader(GlobalRecord& G, std::FILE* in, MessageLog& log) {
  LogPrintf(log, "..Reading input file header...\n");
  if (in == nullptr) {
    LogPrintf(log, "Error opening file '%s' for reading.\n", G.InputPath.c_str());
    return false;
  }
  std::string title;
  std::string sizes;
  const bool haveLines = ReadLine(in, title) && ReadLine(in, sizes);
  G.Title = title.substr(0, kTitleMax);
  if (!haveLines || !ParseSizesLine(sizes, G.SpMax, G.QdMax)) {
    LogPrintf(log,
              "Error: line 2 must hold two positive integers: "
              "the number of species, then the number of samples.\n");
    return false;
  }
  // The sizes come from the file; refuse those no computer here could hold
  // before allocating anything for them.
  if (!TableFitsInMemory(G.SpMax, G.QdMax)) {
    LogPrintf(log, "Error: line 2 asks for %d species x %d samples, more than memory can hold.\n",
              G.SpMax, G.QdMax);
    return false;
  }
  return true;
}

bool ReadBody(GlobalRecord& G, std::FILE* in, MessageLog& log) {
  try {
    G.SampleSizes.assign(static_cast<std::size_t>(G.QdMax), 0);
    G.RelAbund.assign(static_cast<std::size_t>(G.SpMax), 0.0);
    G.TotalInds = 0;
    if (G.IsVectorInput) {
      const bool ok = ReadVectorBody(G, in, log);
      LogPrintf(log, "......this input file has %d individuals.\n", G.TotalInds);
      if (ok && G.TotalInds == 0) {
        LogPrintf(log, "Error: the input file holds no individuals (every sample size is 0).\n");
        return false;
      }
      return ok;
    }
    return ReadMatrixBody(G, in, log);
  } catch (const std::bad_alloc&) {
    LogOutOfMemory(G, log);
    return false;
  }
}

bool ReadVectorBody(GlobalRecord& G, std::FILE* in, MessageLog& log) {
  const std::int32_t rows = std::max(G.QdMax, G.SpMax);
  std::string line;
  // The end of the file is detected by the read of each row itself, so even
  // the last row cannot be taken from the text of the row before it.
  for (std::int32_t i = 0; i < rows; ++i) {
    if (!ReadLine(in, line)) {
      LogPrintf(log, "ERROR: Unexpected end of file while reading abundance vector file.\n");
      return false;
    }
    if (!ReadVectorRow(G, i, line, log)) return false;
  }
  G.SobsTotal = static_cast<std::int32_t>(
      std::count_if(G.RelAbund.begin(), G.RelAbund.end(), [](double a) { return a > 0; }));
  return true;
}

bool LoadFromPath(GlobalRecord& G, LoadState& state, MessageLog& log, DebugFile& debug,
                  const std::string& path, const std::function<void()>& emptyResultTables,
                  const TableOptions& tableOptions) {
  if (state == kLoaded || state == kRun) {
    ClearDataSet(G, debug, emptyResultTables);
    state = kNotLoaded;
  }
  G.InputPath = path;
  if (!AcceptInputPath(G, G.InputPath)) {
    LogPrintf(log, "Error. Must have valid input file name. Aborting.\n");
    return false;
  }
  bool read;
  if (IsCommunityTablePath(G.InputPath)) {
    read = ReadTableFile(G, tableOptions, log);
  } else {
    const File in(std::fopen(G.InputPath.c_str(), "r"));
    read = ReadHeader(G, in.get(), log) && ReadBody(G, in.get(), log);
  }
  if (!read) {
    ClearDataSet(G, debug);  // nothing half-loaded stays behind
    return false;
  }
  debug.Open();
  state = kLoaded;
  LogPrintf(log, "Loaded input file %s.\n", G.InputPath.c_str());
  return true;
}

}  // namespace tavo
