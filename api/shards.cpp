/*
 * Reads the named shard files, merges them into one set of tables, and writes or returns these as
 * the output asks.
 */
#include "tavo/shards.h"

#include "core/message_log.h"
#include "diversity_run.h"
#include "jobio/diversity_job.h"
#include "jobio/shard_merge.h"

namespace tavo {

MergeOutcome MergeShardFiles(const std::vector<std::string>& names, const DiversityOutput& output) {
  MessageLog log;
  std::vector<ShardFiles> shards;
  bool allRead = true;
  for (const std::string& name : names) {
    std::optional<ShardFiles> files = ReadShardFiles(name, log);
    if (files) shards.push_back(std::move(*files));
    // One unreadable file bars the merge, but reading goes on so that the log covers the remaining
    // names.
    allRead = allRead && files.has_value();
  }
  std::optional<DiversityTables> tables = allRead ? MergeShards(shards, log) : std::nullopt;
  MergeOutcome merged;
  merged.ok = tables.has_value();
  if (merged.ok && !output.files.empty()) {
    merged.ok = WriteDiversityTables(*tables, output.files, log);
    merged.files = FilesOf(TableFileNames(*tables, output.files), log);
  }
  merged.messages = log.Lines();
  // Moved last, after writing has used the tables. The test is on tables, not on ok, so the values
  // are returned even when writing them failed.
  if (tables && output.values) merged.tables = std::move(*tables);
  return merged;
}

}  // namespace tavo
