#pragma once
// A shard of a per-sample diversity job: some of a table's samples, each
// analysed exactly as the whole job analyses it (its row, its seed, its
// label), and the manifest written beside its tables (NAME_shard.txt). The
// tables stay byte for byte those rows of the whole job's tables; the
// manifest says which table and options made them and where each sample's
// rows lie, so that a merge can put the shards back together in table order
// and refuse shards that do not belong together.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/message_log.h"
#include "diversity/diversity_analysis.h"
#include "diversity/per_sample_analysis.h"
#include "jobio/diversity_job.h"

namespace tavo {

struct ShardSample {
  std::int32_t sample = 0;  // its row, from 0
  bool analysed = false;    // false: fewer than 2 individuals, no rows
  // The length in bytes of its rows in each table.
  std::size_t curves = 0;
  std::size_t asymptotic = 0;
  std::size_t coverage = 0;
  std::string label;
};

struct ShardManifest {
  std::string table;              // TableFingerprint of the whole table
  std::int32_t samples = 0;       // rows of the whole table
  std::string options;            // JobFingerprint
  bool coverage = false;          // whether NAME_coverage.csv belongs to the shard
  std::vector<ShardSample> rows;  // in table order
};

// The counts and names of data, as 16 hex digits: shards of one table
// share it.
std::string TableFingerprint(const DataSet& data);
// The same for a table whose shards read only their own samples (BIOM 2.1):
// its ids and nnz, which every shard reads whole.
std::string OutlineFingerprint(const std::vector<std::string>& observationIds,
                               const std::vector<std::string>& sampleIds, std::int64_t nnz);

// Everything that shapes the tables' bytes: the options (not the threads),
// the seed and the common coverage level.
std::string JobFingerprint(const DiversityOptions& options, std::uint32_t seed,
                           const std::optional<double>& commonLevel);

std::string ManifestText(const ShardManifest& manifest);
// None when text is not a manifest.
std::optional<ShardManifest> ParseManifest(const std::string& text);

struct DiversityShard {
  PerSampleDiversity result;
  DiversityTables tables;
  ShardManifest manifest;
};

// The samples of a shard, read: the fingerprint of their table, its number
// of samples, and each of them as an assemblage, in table order.
struct ShardSamples {
  std::string table;
  std::int32_t samples = 0;
  SampleAssemblages split;
};

// The shard of those samples, as AnalyseShard below makes it.
std::optional<DiversityShard> AnalyseShardSamples(const ShardSamples& samples,
                                                  const DiversityOptions& options,
                                                  const std::optional<double>& commonLevel,
                                                  std::uint32_t seed, MessageLog& log,
                                                  const PerSampleWatch& watch = {});

// The samples of g in rows (from 0, in table order), as the whole job with
// options, seed and, when given, the whole table's common coverage level
// analyses them. Each sample with fewer than 2 individuals is named in the
// log and has no rows; a shard may hold no analysed sample. None, with the
// reason in the log, when g holds no counts or the work does not fit in
// memory.
std::optional<DiversityShard> AnalyseShard(const DataSet& g, const std::vector<std::int32_t>& rows,
                                           const DiversityOptions& options,
                                           const std::optional<double>& commonLevel,
                                           std::uint32_t seed, MessageLog& log,
                                           const PerSampleWatch& watch = {});

// The rows (from 0) of the samples first to last (from 1, both included);
// none, with the reason in the log, when that is empty or leaves the table.
std::optional<std::vector<std::int32_t>> RowsInRange(const DataSet& g, std::int64_t first,
                                                     std::int64_t last, MessageLog& log);
// The same in a table of so many samples.
std::optional<std::vector<std::int32_t>> RowsInRange(std::int32_t samples, std::int64_t first,
                                                     std::int64_t last, MessageLog& log);

// The rows of the samples named, in table order; none, with the reason in
// the log, when no name is given or one is not in the table.
std::optional<std::vector<std::int32_t>> RowsNamed(const DataSet& g,
                                                   const std::vector<std::string>& names,
                                                   MessageLog& log);
// The same among the labels of a table's samples.
std::optional<std::vector<std::int32_t>> RowsNamed(const std::vector<std::string>& labels,
                                                   const std::vector<std::string>& names,
                                                   MessageLog& log);

}  // namespace tavo
