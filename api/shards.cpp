#include "tavo/shards.h"

#include "core/report_file.h"
#include "diversity/per_sample_report.h"
#include "runs/diversity_shard.h"
#include "runs/shard_merge.h"

namespace tavo {
namespace {

SampleRows RowsOutcome(const std::optional<std::vector<std::int32_t>>& rows,
                       const MessageLog& log) {
  return {rows.has_value(), log.Lines(), rows.value_or(std::vector<std::int32_t>{})};
}

}  // namespace

SampleRows SamplesInRange(const DataSet& data, std::int64_t first, std::int64_t last) {
  MessageLog log;
  const auto rows = RowsInRange(data, first, last, log);
  return RowsOutcome(rows, log);
}

SampleRows SamplesNamed(const DataSet& data, const std::vector<std::string>& names) {
  MessageLog log;
  const auto rows = RowsNamed(data, names, log);
  return RowsOutcome(rows, log);
}

CommonCoverageOutcome CommonCoverageOfTable(const DataSet& data) {
  MessageLog log;
  CommonCoverageOutcome outcome;
  if (data.IsVectorInput) {
    LogPrintf(log, "%s", ProfileMessage(ProfileCheck::kVectorInput));
    outcome.status = DiversityStatus::kNoCounts;
  } else if (const auto common = CommonCoverageOf(data)) {
    outcome.common = *common;
  } else {
    LogPrintf(log, "Error: no sample has 2 or more individuals.\n");
    outcome.status = DiversityStatus::kNoUsableSample;
  }
  outcome.messages = log.Lines();
  return outcome;
}

ShardOutcome PerSampleShardOf(const DataSet& data, const std::vector<std::int32_t>& rows,
                              const DiversityOptions& options,
                              const std::optional<double>& commonLevel, std::uint32_t seed,
                              const PerSampleWatch& watch) {
  MessageLog log;
  ShardOutcome outcome;
  outcome.optionsCheck = CheckOptions(options);
  if (outcome.optionsCheck != OptionsCheck::kOk) {
    outcome.status = DiversityStatus::kBadOptions;
    return outcome;
  }
  const std::optional<DiversityShard> shard =
      AnalyseShard(data, rows, options, commonLevel, seed, log, watch);
  outcome.messages = log.Lines();
  if (!shard) {
    outcome.status =
        data.IsVectorInput ? DiversityStatus::kNoCounts : DiversityStatus::kNotEnoughMemory;
    return outcome;
  }
  outcome.tables = shard->tables;
  outcome.manifest = ManifestText(shard->manifest);
  outcome.summary = PerSampleSummary(shard->result);
  return outcome;
}

bool WriteShard(const ShardOutcome& shard, const std::string& name, MessageLog& log) {
  const bool tablesWritten = WriteDiversityTables(shard.tables, name, log);
  return ReplaceFileContents(name + "_shard.txt", shard.manifest, log) && tablesWritten;
}

MergeOutcome MergeShardFiles(const std::vector<std::string>& names) {
  MessageLog log;
  std::vector<ShardFiles> shards;
  bool allRead = true;
  for (const std::string& name : names) {
    std::optional<ShardFiles> files = ReadShardFiles(name, log);
    if (files) shards.push_back(std::move(*files));
    allRead = allRead && files.has_value();
  }
  const std::optional<DiversityTables> tables = allRead ? MergeShards(shards, log) : std::nullopt;
  return {tables.has_value(), log.Lines(), tables.value_or(DiversityTables{})};
}

}  // namespace tavo
