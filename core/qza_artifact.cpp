/*
 * Gets the feature table out of a QIIME 2 artifact as a plain file on disk. Extract opens the zip,
 * CheckType finds the root folder and compares the declared type, and only then is a temporary
 * file made and filled by CopyTable, so an artifact refused by those checks leaves no file behind.
 * Metadata and table both pass through ReadEntry, which hands the bytes piece by piece to a sink
 * that can stop it. The returned object owns the copy and removes it when destroyed.
 */
#include "core/qza_artifact.h"

#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

namespace tavo {
namespace {

constexpr const char* kTableType = "FeatureTable[Frequency]";
constexpr zip_uint64_t kMetadataMax = 1 << 20;  // a few lines in practice

struct ArchiveCloser {
  // The archive is only read, so it is discarded; zip_close would be the call that writes changes
  // back.
  void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The artifact's root folder: the folder of the metadata.yaml at depth one.
bool FindRoot(zip_t* zip, std::string& root) {
  const zip_int64_t entries = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
    if (name == nullptr) continue;
    const std::string entry(name);
    const std::size_t slash = entry.find('/');
    // The first slash has to begin the whole rest of the name: "ab/metadata.yaml" gives the root
    // "ab", while "ab/provenance/metadata.yaml" does not match.
    if (slash != std::string::npos && entry.substr(slash) == "/metadata.yaml") {
      root = entry.substr(0, slash);
      return true;
    }
  }
  return false;
}

// Streams the entry to sink in pieces; false when the entry cannot be read
// whole (a damaged archive).
template <class Sink>
bool ReadEntry(zip_t* zip, const std::string& name, Sink&& sink) {
  const Entry entry(zip_fopen(zip, name.c_str(), 0));
  if (!entry) return false;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (n < 0) return false;
    if (n == 0) return true;
    // A sink that returns false ends the read, so callers get the same false for a refused piece
    // as for a damaged entry.
    if (!sink(buffer.data(), static_cast<std::size_t>(n))) return false;
  }
}

bool ReadMetadata(zip_t* zip, const std::string& root, std::string& text) {
  return ReadEntry(zip, root + "/metadata.yaml", [&](const char* bytes, std::size_t n) {
    text.append(bytes, n);
    // The size is checked after the append, so text can pass the 1048576-byte limit by at most one
    // 64 KiB piece before the read stops and the metadata is refused.
    return text.size() <= kMetadataMax;
  });
}

// A new empty file in the temporary folder, named after nothing a person
// would type, so that two loads never share one.
std::string MakeTemporaryFile(std::FILE*& file) {
  std::string path =
      (std::filesystem::temp_directory_path() / "tavo-artifact-XXXXXX.biom").string();
  // mkstemps replaces the six X's inside path itself, so path names the real file afterwards; 5 is
  // the length of ".biom", the suffix it has to leave alone.
  const int fd = mkstemps(path.data(), 5);
  file = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (fd >= 0 && file == nullptr) close(fd);
  return path;
}

bool CopyTable(zip_t* zip, const std::string& entry, const std::string& path, std::FILE* out) {
  const bool read = ReadEntry(zip, entry, [&](const char* bytes, std::size_t n) {
    return std::fwrite(bytes, 1, n, out) == n;
  });
  // Closing flushes the last buffered bytes, so a full disk may show only here. It runs after a
  // failed read too, because this function takes over out from Extract.
  const bool closed = std::fclose(out) == 0;
  if (!read || !closed) std::filesystem::remove(path);
  return read && closed;
}

// Besides the verdict this gives root, which Extract needs to build the name of the table's entry.
bool CheckType(zip_t* zip, const std::string& path, std::string& root, MessageLog& log) {
  std::string metadata;
  if (!FindRoot(zip, root) || !ReadMetadata(zip, root, metadata)) {
    LogPrintf(log, "Error: '%s' is a zip archive without an artifact's metadata.yaml.\n",
              path.c_str());
    return false;
  }
  const std::string type = ArtifactType(metadata);
  if (type != kTableType) {
    LogPrintf(log, "Error: '%s' is an artifact of type %s; tavo reads %s tables.\n", path.c_str(),
              type.empty() ? "(none given)" : type.c_str(), kTableType);
    return false;
  }
  return true;
}

}  // namespace

std::string ArtifactType(const std::string& metadata) {
  std::size_t start = 0;
  while (start < metadata.size()) {
    std::size_t end = metadata.find('\n', start);
    if (end == std::string::npos) end = metadata.size();
    std::string line = metadata.substr(start, end - start);
    if (EndsWith(line, "\r")) line.pop_back();
    // Matches only at the start of a line, so an indented "type:" key is passed over. The first
    // match decides, even when its value is empty.
    if (line.rfind("type:", 0) == 0) {
      // Position 5 is just past "type:", so "type: X" gives "X", and a line with nothing but
      // spaces after the colon gives an empty string.
      const std::size_t first = line.find_first_not_of(' ', 5);
      return first == std::string::npos ? "" : line.substr(first);
    }
    start = end + 1;
  }
  return "";
}

std::unique_ptr<ArtifactTable> ArtifactTable::Extract(const std::string& path, MessageLog& log) {
  int error = 0;
  const Archive zip(zip_open(path.c_str(), ZIP_RDONLY, &error));
  if (!zip) {
    LogPrintf(log, "Error: '%s' is not a readable zip archive (damaged or truncated?).\n",
              path.c_str());
    return nullptr;
  }
  std::string root;
  if (!CheckType(zip.get(), path, root, log)) return nullptr;
  const std::string entry = root + "/data/feature-table.biom";
  if (zip_name_locate(zip.get(), entry.c_str(), 0) < 0) {
    LogPrintf(log, "Error: the artifact '%s' holds no %s.\n", path.c_str(), entry.c_str());
    return nullptr;
  }
  std::FILE* out = nullptr;
  const std::string copy = MakeTemporaryFile(out);
  if (out == nullptr) {
    LogPrintf(log, "Error: no temporary file for the table of '%s'.\n", path.c_str());
    return nullptr;
  }
  if (!CopyTable(zip.get(), entry, copy, out)) {
    LogPrintf(log,
              "Error: the table in '%s' cannot be read (a damaged archive, or a full disk?).\n",
              path.c_str());
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<ArtifactTable>(new ArtifactTable(copy));
}

ArtifactTable::~ArtifactTable() {
  std::error_code ignored;
  // The overload with an error code reports failure without throwing, which a destructor must not
  // do.
  std::filesystem::remove(tablePath_, ignored);
}

}  // namespace tavo
