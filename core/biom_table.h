#pragma once
// A microbiome table as the BIOM readers hand it over: observation ids
// (species), sample ids and the counts sample by sample in compressed sparse
// columns, the layout of BIOM 2.1's sample/matrix. BIOM stores counts as
// floating point, so every value is checked to be a count before it becomes
// one, and every structure is checked before it is followed: a damaged file
// must give a message, never a read past an array.

#include <cstdint>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/message_log.h"

namespace tavo {

// One axis compressed: the entries of major item j are data[k] at minor
// index indices[k] for k in [indptr[j], indptr[j + 1]).
struct SparseCounts {
  std::vector<double> data;
  std::vector<std::int64_t> indices;
  std::vector<std::int64_t> indptr;
};

struct BiomTable {
  std::vector<std::string> observationIds;  // species
  std::vector<std::string> sampleIds;
  SparseCounts bySample;  // major axis samples, minor axis observations
};

// Whether counts is a well-formed compression of `major` items over `minor`
// indices holding nnz entries: indptr of major + 1 entries from 0, never
// decreasing and ending at nnz, data and indices of nnz entries, every index
// in [0, minor). `where` names the matrix in the message ("sample/matrix").
bool CheckSparseStructure(const SparseCounts& counts, std::int64_t major, std::int64_t minor,
                          std::int64_t nnz, const char* where, MessageLog& log);

// The pointer half of CheckSparseStructure: indptr alone.
bool CheckSparsePointers(const std::vector<std::int64_t>& indptr, std::int64_t major,
                         std::int64_t nnz, const char* where, MessageLog& log);

// The entries of one sample read on their own: every index an observation
// (in [0, observations)), none twice.
bool CheckSampleEntries(const std::vector<std::int64_t>& indices, std::int64_t observations,
                        const std::string& sample, MessageLog& log);

// Whether every id of an axis is there once; `axis` is "observation" or
// "sample".
bool CheckUniqueIds(const std::vector<std::string>& ids, const char* axis, MessageLog& log);

// Whether value is a count of reads: whole, from 0 to 2147483647. The
// message names the observation and the sample.
bool CheckCount(double value, const std::string& observation, const std::string& sample,
                MessageLog& log);

// The whole check of a table read from a file whose root says shape
// (observations x samples) and nnz.
bool CheckBiomTable(const BiomTable& table, std::int64_t observations, std::int64_t samples,
                    std::int64_t nnz, MessageLog& log);

// Fills data (Matrix one row per sample, the names, SpMax, QdMax, the
// totals) from a checked table; Title is the caller's. False (logged) when
// a value is no count or the table is too large.
bool DataSetFromBiom(BiomTable&& table, DataSet& data, MessageLog& log);

}  // namespace tavo
