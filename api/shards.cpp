/*
 * Splits per-sample diversity into shards and joins the shards again. A caller selects rows,
 * analyses each selection, writes its tables and manifest under a name, and later passes all the
 * names to MergeShardFiles. The common coverage level is passed into a shard instead of being
 * worked out from its rows, so it has to be computed over all samples beforehand if the shards are
 * to share it. Refusals come back as a status or flag with the logged lines.
 */
#include "tavo/shards.h"

#include "core/report_file.h"
#include "diversity/per_sample_report.h"
#include "runs/biom_assemblages.h"
#include "runs/diversity_shard.h"
#include "runs/shard_merge.h"

namespace tavo {
namespace {

// Success depends on rows having a value, not on its length: an empty selection that was accepted
// still counts as a success, while a refusal gives an empty list with the flag false.
SampleRows RowsOutcome(const std::optional<std::vector<std::int32_t>>& rows,
                       const MessageLog& log) {
  return {rows.has_value(), log.Lines(), rows.value_or(std::vector<std::int32_t>{})};
}

std::optional<ShardOutcome> RefusedOptions(const DiversityOptions& options) {
  ShardOutcome outcome;
  outcome.optionsCheck = CheckOptions(options);
  // An empty result means that the options passed and the caller goes on; both callers return at
  // once when there is a value.
  if (outcome.optionsCheck == OptionsCheck::kOk) return std::nullopt;
  outcome.status = DiversityStatus::kBadOptions;
  return outcome;
}

// The outcome of a shard analysed, or refused with status.
ShardOutcome Reported(const std::optional<DiversityShard>& shard, const MessageLog& log,
                      DiversityStatus refused) {
  ShardOutcome outcome;
  // Taken before the test for a shard, so a refusal carries its reasons as well.
  outcome.messages = log.Lines();
  if (!shard) {
    outcome.status = refused;
    return outcome;
  }
  outcome.tables = shard->tables;
  outcome.manifest = ManifestText(shard->manifest);
  outcome.summary = PerSampleSummary(shard->result);
  return outcome;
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
    // The only branch that sets common; the other two set a status and log a line instead.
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
  if (std::optional<ShardOutcome> refused = RefusedOptions(options)) return *refused;
  MessageLog log;
  const std::optional<DiversityShard> shard =
      AnalyseShard(data, rows, options, commonLevel, seed, log, watch);
  // The options have already passed, so a table of counts that gives no shard is reported as lack
  // of memory.
  return Reported(
      shard, log,
      data.IsVectorInput ? DiversityStatus::kNoCounts : DiversityStatus::kNotEnoughMemory);
}

namespace {

std::optional<std::vector<std::int32_t>> SelectedRows(const SampleSelection& selection,
                                                      const std::vector<std::string>& ids,
                                                      MessageLog& log) {
  // A range or a list of names can fail and give no rows. Selecting everything leaves the switch
  // and lists each index: 3 ids give rows 0, 1 and 2.
  switch (selection.kind) {
    case SampleSelection::Kind::kRange:
      return RowsInRange(static_cast<std::int32_t>(ids.size()), selection.first, selection.last,
                         log);
    case SampleSelection::Kind::kNames:
      return RowsNamed(ids, selection.names, log);
    case SampleSelection::Kind::kAll:
      break;
  }
  std::vector<std::int32_t> rows(ids.size());
  for (std::size_t q = 0; q < ids.size(); ++q) rows[q] = static_cast<std::int32_t>(q);
  return rows;
}

}  // namespace

ShardOutcome PerSampleShardOfBiom(const std::string& path, const SampleSelection& selection,
                                  const DiversityOptions& options,
                                  const std::optional<double>& commonLevel, std::uint32_t seed,
                                  const PerSampleWatch& watch) {
  if (std::optional<ShardOutcome> refused = RefusedOptions(options)) return *refused;
  MessageLog log;
  // Names and ranges can be resolved only against the ids found in the file, so the selection is
  // passed to the reader as a callback. It holds selection by reference and must not outlive this
  // call.
  const RowSelection select = [&](const std::vector<std::string>& ids, MessageLog& read) {
    return SelectedRows(selection, ids, read);
  };
  const std::optional<ShardSamples> samples = BiomShardSamplesOf(path, select, log);
  const std::optional<DiversityShard> shard =
      samples ? AnalyseShardSamples(*samples, options, commonLevel, seed, log, watch)
              : std::nullopt;
  // Whether samples has a value tells the two failures apart: without it the input could not be
  // read or selected, with it the analysis was refused.
  return Reported(shard, log,
                  samples ? DiversityStatus::kNotEnoughMemory : DiversityStatus::kUnreadableInput);
}

CommonCoverageOutcome CommonCoverageOfBiom(const std::string& path, std::int32_t& samples) {
  MessageLog log;
  CommonCoverageOutcome outcome;
  // Besides selecting rows, this hands the number of ids in the file to the caller. If the reader
  // fails before it calls back, samples keeps the value it had.
  const RowSelection all = [&](const std::vector<std::string>& ids, MessageLog& read) {
    samples = static_cast<std::int32_t>(ids.size());
    return SelectedRows(SampleSelection{}, ids, read);
  };
  const std::optional<ShardSamples> read = BiomShardSamplesOf(path, all, log);
  const auto common = read ? CommonCoverageOf(read->split.usable) : std::nullopt;
  if (common) {
    outcome.common = *common;
  } else {
    // This line is for a file that was read but has no usable sample; when reading failed, only
    // the status is set here.
    if (read) LogPrintf(log, "Error: no sample has 2 or more individuals.\n");
    outcome.status = read ? DiversityStatus::kNoUsableSample : DiversityStatus::kUnreadableInput;
  }
  outcome.messages = log.Lines();
  return outcome;
}

bool WriteShard(const ShardOutcome& shard, const std::string& name, MessageLog& log) {
  const bool tablesWritten = WriteDiversityTables(shard.tables, name, log);
  // The manifest is written even when the tables failed, because its call stands to the left of
  // &&. Swapping the operands would skip it.
  return ReplaceFileContents(name + "_shard.txt", shard.manifest, log) && tablesWritten;
}

MergeOutcome MergeShardFiles(const std::vector<std::string>& names) {
  MessageLog log;
  std::vector<ShardFiles> shards;
  bool allRead = true;
  for (const std::string& name : names) {
    // A failed read does not end the loop, so problems with later names are logged too. If one of
    // three shards fails, the other two are still read, but nothing is merged.
    std::optional<ShardFiles> files = ReadShardFiles(name, log);
    if (files) shards.push_back(std::move(*files));
    allRead = allRead && files.has_value();
  }
  const std::optional<DiversityTables> tables = allRead ? MergeShards(shards, log) : std::nullopt;
  return {tables.has_value(), log.Lines(), tables.value_or(DiversityTables{})};
}

}  // namespace tavo
