#pragma once
// BIOM 2.1 files (HDF5): the root attributes shape and nnz, the ids of
// observation/ids (species) and sample/ids, and the counts of
// sample/matrix in compressed sparse columns. A file stays open while its
// reader lives, so that samples can be read one at a time: the memory of a
// per-sample job then grows with the largest sample, not with the table.
//
// The HDF5 library used here is the serial build, not safe for threads:
// one reader is used by one thread at a time, and the callers that read
// from several threads hold a lock around each call.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/biom_table.h"
#include "core/message_log.h"

namespace tavo {

class BiomHdf5File {
 public:
  // Opens path and reads the root attributes and both id lists, checked
  // (shape against the ids, no id twice). Nothing (logged) when the file is
  // no readable BIOM 2.x table.
  static std::unique_ptr<BiomHdf5File> Open(const std::string& path, MessageLog& log);
  ~BiomHdf5File();
  BiomHdf5File(const BiomHdf5File&) = delete;
  BiomHdf5File& operator=(const BiomHdf5File&) = delete;

  const std::vector<std::string>& ObservationIds() const { return observationIds_; }
  const std::vector<std::string>& SampleIds() const { return sampleIds_; }
  std::int64_t Nnz() const { return nnz_; }

  // The whole of sample/matrix, checked as CheckBiomTable checks it; the
  // ids move into table, so the reader serves no sample after this.
  bool ReadTable(BiomTable& table, MessageLog& log);

  // Reads and checks sample/matrix/indptr, which ReadSample needs, and
  // checks that the indices and values it points into are there.
  bool PrepareSamples(MessageLog& log);
  // The entries of sample q (from 0): observation indices and values, the
  // indices checked to be in range and not repeated.
  bool ReadSample(std::size_t q, std::vector<std::int64_t>& indices, std::vector<double>& values,
                  MessageLog& log);

 private:
  bool CheckSampleLists(MessageLog& log);
  explicit BiomHdf5File(std::int64_t file) : file_(file) {}
  bool ReadHeader(MessageLog& log);

  std::int64_t file_;  // the HDF5 file id (hid_t)
  std::vector<std::string> observationIds_;
  std::vector<std::string> sampleIds_;
  std::int64_t nnz_ = 0;
  std::vector<std::int64_t> indptr_;  // of sample/matrix, once prepared
};

// Writes data as a BIOM 2.1 file at path (both matrices, the ids, no
// metadata), as ReplaceFileContents writes a text: the whole file is made
// first, then written beside path, closed, checked and renamed over it.
// False (logged, naming path) when it cannot be written; a file already at
// path then stays as it was. Matrix input only.
bool WriteBiomHdf5(const DataSet& data, const std::string& path, MessageLog& log);

}  // namespace tavo
