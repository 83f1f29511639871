#pragma once
// QIIME 2 artifacts (.qza): a zip archive holding <uuid>/metadata.yaml,
// whose "type:" line says what the artifact is, and its data under
// <uuid>/data/. A FeatureTable[Frequency] keeps its table as BIOM 2.1 in
// <uuid>/data/feature-table.biom. HDF5 reads from a file, not from a zip
// entry, so the table is copied to a temporary file that lives as long as
// the ArtifactTable: disk, not memory, holds what a large table weighs.

#include <memory>
#include <string>

#include "core/message_log.h"

namespace tavo {

class ArtifactTable {
 public:
  // Checks the artifact's type and copies its table out. Nothing (logged)
  // when path is no readable zip, has no metadata.yaml or table, or is an
  // artifact of another type (named in the message).
  static std::unique_ptr<ArtifactTable> Extract(const std::string& path, MessageLog& log);
  ~ArtifactTable();
  ArtifactTable(const ArtifactTable&) = delete;
  ArtifactTable& operator=(const ArtifactTable&) = delete;

  // The temporary copy of feature-table.biom.
  const std::string& TablePath() const { return tablePath_; }

 private:
  explicit ArtifactTable(std::string tablePath) : tablePath_(std::move(tablePath)) {}
  std::string tablePath_;
};

// The type a metadata.yaml text declares ("FeatureTable[Frequency]"), or
// empty when it declares none.
std::string ArtifactType(const std::string& metadata);

}  // namespace tavo
