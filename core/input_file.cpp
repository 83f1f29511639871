/*
 * Loads a data set from a path, choosing the reader by content for microbiome tables and by the
 * path's ending for the rest. Community tables have their own reader; other files are read as
 * text, a two-line header followed by a matrix or vector body. The header must come first, because
 * the body takes its array sizes from it and goes on where the stream stopped. A step that refuses
 * the input logs the reason and returns false, and the partly filled data set is then dropped.
 */
#include "core/input_file.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>

#include "core/biom_file.h"
#include "core/dataset_ops.h"
#include "core/file_handle.h"
#include "core/input_syntax.h"
#include "core/int32_limits.h"
#include "core/line_reader.h"
#include "core/read_guard.h"
#include "core/table_file.h"

namespace tavo {
namespace {

constexpr std::size_t kTitleMax = 259;
constexpr long long kFirstBodyLine = 3;  // lines 1 and 2 are the header

void LogOutOfMemory(const DataSet& data, MessageLog& log) {
  LogPrintf(log, "Error: not enough memory for %d samples x %d species.\n", data.QdMax, data.SpMax);
}

// Reads sample q's line into a new row of Matrix, keeping the running total
// of individuals within a signed 32-bit integer.
bool ReadSampleRow(DataSet& data, std::FILE* in, std::int32_t q, std::int64_t& total,
                   MessageLog& log) {
  const long long lineNo = kFirstBodyLine + q;
  std::string line;
  if (!ReadLine(in, line)) {
    LogPrintf(log, "Error: the input file ends before line %lld (sample %d of %d).\n", lineNo,
              q + 1, data.QdMax);
    return false;
  }
  std::vector<std::int32_t>& row =
      data.Matrix.emplace_back(static_cast<std::size_t>(data.SpMax), 0);
  std::string badRun;
  if (!ParseSampleLine(line, row, &badRun)) {
    LogPrintf(log, "Error: line %lld: the count %s does not fit in a 32-bit integer.\n", lineNo,
              badRun.c_str());
    return false;
  }
  // Checking after the whole row is enough: fewer than 2^31 cells, each below 2^31, add less than
  // 2^62 to a total that was within 32 bits, so the 64-bit sum cannot overflow.
  for (std::int32_t cell : row) total += cell;
  if (total > kInt32Max) {
    LogPrintf(log, "Error: line %lld: the number of individuals exceeds %d.\n", lineNo,
              std::numeric_limits<std::int32_t>::max());
    return false;
  }
  return true;
}

bool ReadMatrixBody(DataSet& data, std::FILE* in, bool writeQuadratFile, MessageLog& log) {
  data.Matrix.reserve(static_cast<std::size_t>(data.QdMax));
  std::int64_t total = 0;
  for (std::int32_t q = 0; q < data.QdMax; ++q) {
    if (!ReadSampleRow(data, in, q, total, log)) return false;
  }
  // Sums the finished matrix again to fill the per-sample and per-species arrays. A table of zeros
  // fails here, before a quadrat file is written for it.
  if (!ComputeTotals(data, log)) return false;
  if (writeQuadratFile) WriteQAFile(data, in, log);  // a missing quadrat file is not fatal
  return true;
}

// One row of a vector file: the sample size of sample i and/or the relative
// abundance of species i, by which of the two lists row i still belongs to.
bool ReadVectorRow(DataSet& data, std::int32_t i, const std::string& line, MessageLog& log) {
  const long long lineNo = kFirstBodyLine + i;
  const bool hasSize = i < data.QdMax;
  const bool hasAbund = i < data.SpMax;
  // With 3 samples and 5 species, rows 0 to 2 need two words (size, then abundance) and rows 3 and
  // 4 need one. The caller stops at the longer list, so at least one word is wanted.
  const std::size_t wanted = (hasSize ? 1 : 0) + (hasAbund ? 1 : 0);
  const std::vector<std::string> words = SplitWords(line, wanted);
  if (words.size() < wanted) {
    LogPrintf(log, "Error: line %lld: expected %s.\n", lineNo,
              wanted == 2 ? "a sample size and a relative abundance"
                          : (hasSize ? "a sample size" : "a relative abundance"));
    return false;
  }
  if (hasSize) {
    if (!ParseSampleSize(words[0], data.SampleSizes[i])) {
      LogPrintf(log, "Error: line %lld: the sample size '%s' is not a whole number from 0 to %d.\n",
                lineNo, words[0].c_str(), std::numeric_limits<std::int32_t>::max());
      return false;
    }
    // Widened before adding, so the test itself cannot overflow: 2147483000 + 1000 gives
    // 2147484000 and is refused.
    if (static_cast<std::int64_t>(data.TotalInds) + data.SampleSizes[i] > kInt32Max) {
      LogPrintf(log, "Error: line %lld: the number of individuals exceeds %d.\n", lineNo,
                std::numeric_limits<std::int32_t>::max());
      return false;
    }
    data.TotalInds += data.SampleSizes[i];
  }
  if (hasAbund) {
    // Once the sizes have run out, the abundance is the first word of its line, not the second.
    const std::string& word = words[hasSize ? 1 : 0];
    if (!ParseRelAbund(word, data.RelAbund[i])) {
      LogPrintf(log,
                "Error: line %lld: the relative abundance '%s' is not a number of at least 0.\n",
                lineNo, word.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

// Besides judging the ending, sets IsVectorInput, which later decides how the body is read; it is
// set even when the path is refused.
bool AcceptInputPath(DataSet& data, const std::string& path) {
  const std::string ending = FileEnding(path);
  data.IsVectorInput = ending == "vec";
  return ending == "vec" || ending == "prn" || IsCommunityTablePath(path) || ending == "iom" ||
         ending == "qza";
}

bool ReadHeader(DataSet& data, std::FILE* in, MessageLog& log) {
  LogPrintf(log, "..Reading input file header...\n");
  // The caller passes on the result of fopen unchecked, so a file that did not open is reported
  // here.
  if (in == nullptr) {
    LogPrintf(log, "Error opening file '%s' for reading.\n", data.InputPath.c_str());
    return false;
  }
  std::string title;
  std::string sizes;
  const bool haveLines = ReadLine(in, title) && ReadLine(in, sizes);
  data.Title = title.substr(0, kTitleMax);
  if (!haveLines || !ParseSizesLine(sizes, data.SpMax, data.QdMax)) {
    LogPrintf(log,
              "Error: line 2 must hold two positive integers: "
              "the number of species, then the number of samples.\n");
    return false;
  }
  // The sizes come from the file; refuse those no computer here could hold
  // before allocating anything for them.
  if (!TableFitsInMemory(data.SpMax, data.QdMax)) {
    LogPrintf(log, "Error: line 2 asks for %d species x %d samples, more than memory can hold.\n",
              data.SpMax, data.QdMax);
    return false;
  }
  return true;
}

bool ReadBody(DataSet& data, std::FILE* in, bool writeQuadratFile, MessageLog& log) {
  // The allocations sit inside this function object so that they run under ReadWithinEdge together
  // with the parsing. The second one passed words the out-of-memory message with the sizes from
  // the header.
  const auto read = [&] {
    // Sized up front because the vector rows are stored by index.
    data.SampleSizes.assign(static_cast<std::size_t>(data.QdMax), 0);
    data.RelAbund.assign(static_cast<std::size_t>(data.SpMax), 0.0);
    data.TotalInds = 0;
    if (data.IsVectorInput) {
      const bool ok = ReadVectorBody(data, in, log);
      // Logged even after a failed read, when it gives the sum of the rows accepted so far.
      LogPrintf(log, "......this input file has %d individuals.\n", data.TotalInds);
      if (ok && data.TotalInds == 0) {
        LogPrintf(log, "Error: the input file holds no individuals (every sample size is 0).\n");
        return false;
      }
      return ok;
    }
    return ReadMatrixBody(data, in, writeQuadratFile, log);
  };
  return ReadWithinEdge(
      read, [&] { LogOutOfMemory(data, log); }, log);
}

bool ReadVectorBody(DataSet& data, std::FILE* in, MessageLog& log) {
  const std::int32_t rows = std::max(data.QdMax, data.SpMax);
  std::string line;
  // The end of the file is detected by the read of each row itself, so even
  // the last row cannot be taken from the text of the row before it.
  for (std::int32_t i = 0; i < rows; ++i) {
    if (!ReadLine(in, line)) {
      LogPrintf(log, "ERROR: Unexpected end of file while reading abundance vector file.\n");
      return false;
    }
    if (!ReadVectorRow(data, i, line, log)) return false;
  }
  // Species with an abundance above 0 count as observed: 0.5, 0 and 0.5 give 2.
  data.SobsTotal = static_cast<std::int32_t>(
      std::count_if(data.RelAbund.begin(), data.RelAbund.end(), [](double a) { return a > 0; }));
  return true;
}

std::optional<DataSet> LoadDataSet(const std::string& path, const LoadOptions& options,
                                   MessageLog& log) {
  DataSet data;
  data.InputPath = path;
  // A microbiome table is known by its content, whatever its ending.
  if (const BiomFormat format = DetectBiomFormat(path); format != BiomFormat::kNone) {
    // Set by hand because this branch returns before AcceptInputPath; a microbiome table whose
    // name ends in vec is still no vector input.
    data.IsVectorInput = false;
    if (!ReadBiomFile(data, format, log)) return std::nullopt;
    return data;
  }
  if (!AcceptInputPath(data, data.InputPath)) {
    LogPrintf(log, "Error. Must have valid input file name. Aborting.\n");
    return std::nullopt;
  }
  bool read;
  if (IsCommunityTablePath(data.InputPath)) {
    read = ReadTableFile(data, options.table, options.writeQuadratFile, log);
  } else {
    const File in(std::fopen(data.InputPath.c_str(), "r"));
    read =
        ReadHeader(data, in.get(), log) && ReadBody(data, in.get(), options.writeQuadratFile, log);
  }
  if (!read) return std::nullopt;
  return data;
}

}  // namespace tavo
