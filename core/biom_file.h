#pragma once
// Loading a microbiome table: a BIOM 2.1 file (HDF5), a BIOM 1.0 file
// (JSON, sparse or dense) or a QIIME 2 artifact (.qza) holding a
// FeatureTable[Frequency]. The format is told by the file's first bytes, so
// a table read by the wrong ending still loads; the ending decides only for
// a file that cannot be opened. Observations are the species and samples
// the samples; their ids are the names.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/message_log.h"
#include "tavo/table.h"  // BiomFormat, DetectBiomFormat, BiomOutline, ReadBiomOutline

namespace tavo {

// Reads the table at data.InputPath in the given format into data, as
// ReadTableFile reads a community table: Title is the bare file name. False
// (logged) on any failure, nothing kept.
bool ReadBiomFile(DataSet& data, BiomFormat format, MessageLog& log);

class BiomHdf5File;
class ArtifactTable;

// A BIOM 2.1 file or artifact open for reading one sample at a time: only
// the ids and sample/matrix/indptr are held, and each sample's slice of
// sample/matrix is read when asked for. Not for several threads at once.
class BiomSampleReader {
 public:
  // Nothing (logged) when path is no readable BIOM 2.1 file or artifact.
  static std::unique_ptr<BiomSampleReader> Open(const std::string& path, BiomFormat format,
                                                MessageLog& log);
  ~BiomSampleReader();

  const std::vector<std::string>& ObservationIds() const;
  const std::vector<std::string>& SampleIds() const;
  std::int64_t Nnz() const;

  // The counts of sample q (from 0) over the observations it holds,
  // observation index and count; false (logged, naming the ids) when a
  // value is no count or the slice is damaged.
  bool ReadSample(std::size_t q, std::vector<std::int64_t>& observations,
                  std::vector<std::int32_t>& counts, MessageLog& log);

 private:
  BiomSampleReader() = default;
  std::unique_ptr<ArtifactTable> artifact_;  // outlives file_, which reads its copy
  std::unique_ptr<BiomHdf5File> file_;
  std::vector<double> values_;
};

}  // namespace tavo
