#pragma once
// Per-sample diversity beyond one process: a job's samples split into
// shards that run anywhere (each sample analysed exactly as the whole job
// analyses it), the common coverage of the whole table computed apart and
// handed to every shard, and the merge of the shards' tables into the whole
// job's, byte for byte. A shard writes its three tables as the whole job
// does and a manifest beside them (NAME_shard.txt) that the merge checks.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/message_log.h"               // MessageLog
#include "diversity/per_sample_analysis.h"  // CommonCoverage, PerSampleWatch
#include "tavo/data_set.h"
#include "tavo/diversity.h"
#include "tavo/job.h"  // SampleSelection

namespace tavo {

// Rows of a table (from 0, in table order), or the reason there are none.
struct SampleRows {
  bool ok = false;
  std::vector<std::string> messages;
  std::vector<std::int32_t> rows;
};

// The samples first to last, counted from 1, both included.
SampleRows SamplesInRange(const DataSet& data, std::int64_t first, std::int64_t last);
// The samples of these names (the labels of the per-sample tables).
SampleRows SamplesNamed(const DataSet& data, const std::vector<std::string>& names);

struct CommonCoverageOutcome {
  DiversityStatus status = DiversityStatus::kOk;
  std::vector<std::string> messages;
  CommonCoverage common;  // with kOk
};

// The common coverage of every sample of data, the level a whole per-sample
// job with commonCoverage uses, and the sample that sets it; one sample in
// memory at a time beside the table.
CommonCoverageOutcome CommonCoverageOfTable(const DataSet& data);

struct ShardOutcome {
  DiversityStatus status = DiversityStatus::kOk;
  OptionsCheck optionsCheck = OptionsCheck::kOk;
  std::vector<std::string> messages;  // also with kOk: the samples skipped
  DiversityTables tables;             // the whole job's rows of these samples
  std::string manifest;
  std::string summary;
};

// The samples in rows as the whole job analyses them; commonLevel, when
// given, is the whole table's common coverage (CommonCoverageOfTable).
ShardOutcome PerSampleShardOf(const DataSet& data, const std::vector<std::int32_t>& rows,
                              const DiversityOptions& options,
                              const std::optional<double>& commonLevel, std::uint32_t seed,
                              const PerSampleWatch& watch = {});

// As PerSampleShardOf, for a BIOM 2.1 file or artifact at path
// (ReadsSampleBySample) of which only the selected samples are read, one at
// a time. The shards of one file, made so, merge with each other (not with
// shards of the same table loaded whole). kUnreadableInput when the file
// cannot be read or the selection is refused (messages say why).
ShardOutcome PerSampleShardOfBiom(const std::string& path, const SampleSelection& selection,
                                  const DiversityOptions& options,
                                  const std::optional<double>& commonLevel, std::uint32_t seed,
                                  const PerSampleWatch& watch = {});

// As CommonCoverageOfTable, for a BIOM 2.1 file or artifact read one
// sample at a time; also the number of samples in it.
CommonCoverageOutcome CommonCoverageOfBiom(const std::string& path, std::int32_t& samples);

// The tables under the base name and the manifest as NAME_shard.txt; false,
// with each file named in the log, when one could not be written.
bool WriteShard(const ShardOutcome& shard, const std::string& name, MessageLog& log);

struct MergeOutcome {
  bool ok = false;
  std::vector<std::string> messages;
  DiversityTables tables;  // the whole job's
};

// The shards written under these base names, in any order.
MergeOutcome MergeShardFiles(const std::vector<std::string>& names);

}  // namespace tavo
