#pragma once
// The merge of the shards of a per-sample diversity job
// (jobio/diversity_shard.h) into the tables the whole job writes, byte for
// byte: one header, then every sample's rows in table order, whatever order
// the shards come in. Shards of other tables or options, samples in two
// shards and samples in none are refused, each named.

#include <optional>
#include <string>
#include <vector>

#include "core/message_log.h"
#include "jobio/diversity_job.h"

namespace tavo {

// A shard as written: its base name, its manifest's text and its tables.
struct ShardFiles {
  std::string name;
  std::string manifest;
  DiversityTables tables;
};

// NAME_shard.txt and the tables beside it; none, with the file named in
// the log, when one cannot be read.
std::optional<ShardFiles> ReadShardFiles(const std::string& name, MessageLog& log);

// The whole job's tables; none, with every reason in the log, when the
// shards do not make up one job.
std::optional<DiversityTables> MergeShards(const std::vector<ShardFiles>& shards, MessageLog& log);

}  // namespace tavo
