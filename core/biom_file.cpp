/*
 * Tells the format of a table from its first bytes and its ending, then passes the file on to the
 * JSON or HDF5 reader. An artifact is extracted first, and the table inside it is examined and
 * read in the same way. A table is either read whole into a DataSet, or opened by
 * BiomSampleReader, which keeps the HDF5 file open and hands out one sample at a time. The reader
 * for the outline goes through BiomSampleReader too, so it loads ids and pointers but no counts.
 */
#include "core/biom_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "core/biom_hdf5.h"
#include "core/biom_json.h"
#include "core/file_handle.h"
#include "core/input_syntax.h"
#include "core/qza_artifact.h"
#include "core/read_guard.h"

namespace tavo {
namespace {

constexpr std::size_t kTitleMax = 259;
constexpr char kHdf5Signature[] = "\x89HDF\r\n\x1a\n";
constexpr char kZipSignature[] = "PK\x03\x04";

// strlen gives the full length because neither signature holds a zero byte: 8 bytes for HDF5, 4
// for zip. With fewer bytes than that the answer is false and nothing is compared.
bool StartsWith(const char* bytes, std::size_t n, const char* signature) {
  const std::size_t length = std::strlen(signature);
  return n >= length && std::memcmp(bytes, signature, length) == 0;
}

bool StartsWithObject(const char* bytes, std::size_t n) {
  std::size_t i = 0;
  if (n >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) i = 3;  // a byte order mark
  while (i < n && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
    ++i;
  return i < n && bytes[i] == '{';
}

bool ReadWhole(const std::string& path, std::string& text) {
  // The bytes are appended, so text must come in empty. fread returns 0 both at the end and on an
  // error; ferror tells the two apart, so a file that breaks off is not passed on as whole.
  const File in(std::fopen(path.c_str(), "rb"));
  if (!in) return false;
  char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) text.append(buffer, n);
  return std::ferror(in.get()) == 0;
}

void LogNoMemoryForTable(MessageLog& log) {
  LogPrintf(log, "Error: not enough memory for the table.\n");
}

bool ReadHdf5Table(const std::string& path, BiomTable& table, MessageLog& log) {
  const std::unique_ptr<BiomHdf5File> file = BiomHdf5File::Open(path, log);
  return file && file->ReadTable(table, log);
}

bool ReadJsonTable(const std::string& path, BiomTable& table, MessageLog& log) {
  std::string text;
  if (!ReadWhole(path, text)) {
    LogPrintf(log, "Error opening file '%s' for reading.\n", path.c_str());
    return false;
  }
  return ReadBiomJson(text, table, log);
}

bool ReadTableOf(const std::string& path, BiomFormat format, BiomTable& table, MessageLog& log) {
  switch (format) {
    case BiomFormat::kHdf5:
      LogPrintf(log, "......a BIOM 2.1 (HDF5) table.\n");
      return ReadHdf5Table(path, table, log);
    case BiomFormat::kJson:
      LogPrintf(log, "......a BIOM 1.0 (JSON) table.\n");
      return ReadJsonTable(path, table, log);
    case BiomFormat::kArtifact: {
      // The artifact must stay alive until the nested read returns, because the path handed on is
      // that of its extracted copy. Only HDF5 and JSON are let through as the inner format, so the
      // recursion goes one level deep and never into an artifact within an artifact.
      const std::unique_ptr<ArtifactTable> artifact = ArtifactTable::Extract(path, log);
      if (!artifact) return false;
      LogPrintf(log, "......a QIIME 2 artifact of type FeatureTable[Frequency].\n");
      const BiomFormat inner = DetectBiomFormat(artifact->TablePath());
      if (inner != BiomFormat::kHdf5 && inner != BiomFormat::kJson) {
        LogPrintf(log, "Error: the table in '%s' is no BIOM file.\n", path.c_str());
        return false;
      }
      return ReadTableOf(artifact->TablePath(), inner, table, log);
    }
    case BiomFormat::kNone:
      break;
  }
  LogPrintf(log, "Error: '%s' is no BIOM table.\n", path.c_str());
  return false;
}

}  // namespace

BiomFormat DetectBiomFormat(const std::string& path) {
  const std::string ending = FileEnding(path);
  char bytes[64];
  std::size_t n = 0;
  // A file that cannot be opened leaves n at 0. The signature tests then fail without looking at
  // the unset buffer, and the ending alone decides.
  if (const File in(std::fopen(path.c_str(), "rb")); in)
    n = std::fread(bytes, 1, sizeof bytes, in.get());
  if (StartsWith(bytes, n, kHdf5Signature)) return BiomFormat::kHdf5;
  if (StartsWith(bytes, n, kZipSignature)) return BiomFormat::kArtifact;
  // A file ending in prn or vec is never taken for JSON, even when its text starts with a brace.
  // The two binary signatures above win over any ending.
  if (ending != "prn" && ending != "vec" && StartsWithObject(bytes, n)) return BiomFormat::kJson;
  if (ending == "qza") return BiomFormat::kArtifact;
  // A .biom file that is none of these is refused by the HDF5 reader,
  // which says it is no HDF5 file.
  if (ending == "iom") return BiomFormat::kHdf5;
  return BiomFormat::kNone;
}

bool ReadBiomFile(DataSet& data, BiomFormat format, MessageLog& log) {
  LogPrintf(log, "..Reading input table...\n");
  const auto read = [&] {
    BiomTable table;
    if (!ReadTableOf(data.InputPath, format, table, log)) return false;
    data.Title = std::filesystem::path(data.InputPath).filename().string().substr(0, kTitleMax);
    return DataSetFromBiom(std::move(table), data, log);
  };
  return ReadWithinEdge(
      read, [&] { LogNoMemoryForTable(log); }, log);
}

std::unique_ptr<BiomSampleReader> BiomSampleReader::Open(const std::string& path, BiomFormat format,
                                                         MessageLog& log) {
  // The constructor is private, so make_unique cannot reach it. Any format but an artifact goes
  // straight to the HDF5 opener, so a JSON table is refused here. PrepareSamples must succeed
  // before a reader is handed out, since ReadSample uses the pointers it loads.
  std::unique_ptr<BiomSampleReader> reader(new BiomSampleReader);
  std::string tablePath = path;
  if (format == BiomFormat::kArtifact) {
    reader->artifact_ = ArtifactTable::Extract(path, log);
    if (!reader->artifact_) return nullptr;
    tablePath = reader->artifact_->TablePath();
  }
  reader->file_ = BiomHdf5File::Open(tablePath, log);
  if (!reader->file_ || !reader->file_->PrepareSamples(log)) return nullptr;
  return reader;
}

// Defined here because the header only declares the two owned classes, and unique_ptr needs their
// full types to delete them.
BiomSampleReader::~BiomSampleReader() = default;

bool ReadBiomOutline(const std::string& path, BiomFormat format, BiomOutline& outline,
                     MessageLog& log) {
  const auto read = [&] {
    const auto reader = BiomSampleReader::Open(path, format, log);
    if (!reader) return false;
    outline = {reader->ObservationIds(), reader->SampleIds(), reader->Nnz()};
    return true;
  };
  return ReadWithinEdge(
      read, [&] { LogNoMemoryForTable(log); }, log);
}

const std::vector<std::string>& BiomSampleReader::ObservationIds() const {
  return file_->ObservationIds();
}
const std::vector<std::string>& BiomSampleReader::SampleIds() const { return file_->SampleIds(); }
std::int64_t BiomSampleReader::Nnz() const { return file_->Nnz(); }

bool BiomSampleReader::ReadSample(std::size_t q, std::vector<std::int64_t>& observations,
                                  std::vector<std::int32_t>& counts, MessageLog& log) {
  // q must be below the number of samples. values_ is a buffer reused from call to call, which is
  // one reason why threads cannot share a reader.
  if (!file_->ReadSample(q, observations, values_, log)) return false;
  counts.resize(values_.size());
  for (std::size_t k = 0; k < values_.size(); ++k) {
    const auto s = static_cast<std::size_t>(observations[k]);
    // The check comes before the cast, since converting a double outside the range of int32 is
    // undefined. On a bad value the counts are left partly filled, so the caller must drop them.
    if (!CheckCount(values_[k], ObservationIds()[s], SampleIds()[q], log)) return false;
    counts[k] = static_cast<std::int32_t>(values_[k]);
  }
  return true;
}

}  // namespace tavo
