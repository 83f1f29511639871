/*
 * Carries out each kind of diversity job, from its input to an ended run. The pooled, grouped and
 * per-sample jobs take the same path: they build profiles or assemblages, refuse what cannot be
 * analysed, check the memory, report progress 0 and run the analysis. The summary and the tables
 * are made from the result before it is moved into the run's outcome. Shards and common-coverage
 * jobs read their own input and then share a closing helper each. Each path ends in Ended, Done or
 * Streamed of the run, whose value must be returned as it is.
 */
#include "diversity_steps.h"

#include "diversity/coverage_spread.h"
#include "diversity/diversity_report.h"
#include "diversity/group_diversity.h"
#include "diversity/per_sample_report.h"
#include "diversity/samples_table.h"
#include "jobio/biom_assemblages.h"
#include "jobio/diversity_shard.h"
#include "jobio/per_sample_files.h"
#include "random/random_generator.h"
#include "wording/diversity_wording.h"

namespace tavo {
namespace {

DiversityStatus StatusOf(ProfileCheck check) {
  switch (check) {
    case ProfileCheck::kOk:
      return DiversityStatus::kOk;
    case ProfileCheck::kVectorInput:
      return DiversityStatus::kNoCounts;
    case ProfileCheck::kNoIndividuals:
      return DiversityStatus::kNoIndividuals;
    case ProfileCheck::kTooFewIndividuals:
      return DiversityStatus::kTooFewIndividuals;
    case ProfileCheck::kTooFewSamples:
      return DiversityStatus::kTooFewSamples;
  }
  return DiversityStatus::kNoIndividuals;
}

// Every sample, or groups, compared at the level of their own coverages.
bool ComputesCommonCoverage(const DiversityOptions& options) {
  return options.commonCoverage == CommonCoverageUse::kComputed;
}

// The level in the options counts only when its use is marked as given; otherwise it is left out,
// whatever number it holds.
std::optional<double> GivenLevel(const DiversityOptions& options) {
  if (options.commonCoverage != CommonCoverageUse::kGiven) return std::nullopt;
  return options.commonLevel;
}

// The analysis a picture draws and the one the tables hold: against
// coverage the picture's has more sizes, and the tables are it cut back
// (diversity/coverage_spread.h), so one analysis serves both.
struct PooledAnalyses {
  DiversityResult tables;
  DiversityResult picture;
};

PooledAnalyses AnalysePooled(const DiversityRun& run, const SurveyProfile& profile) {
  const DiversityOptions& options = run.options;
  // The generator is local and seeded from the options, so the same seed starts the same sequence
  // in each job.
  RandomGenerator rng;
  rng.SeedGenerator(options.seed);
  if (options.picture != DiversityPicture::kByCoverage) {
    DiversityResult r = AnalyseDiversity(profile, options, rng, run.ReplicateWatch());
    // Without the coverage picture one result serves both: it is copied for the tables, and the
    // picture is the same result or, when none is wanted, an empty one.
    return {r, options.picture == DiversityPicture::kNone ? DiversityResult{} : r};
  }
  DiversityResult picture =
      AnalyseDiversity(profile, WithCoverageSpread(profile, options, kCoverageSpreadSizes), rng,
                       run.ReplicateWatch());
  // A stopped analysis is returned as the tables' one, because that is where Pooled looks for the
  // stop.
  if (picture.stopped) return {picture, {}};
  // Braced values are evaluated from left to right, so the tables are cut from the picture before
  // it is moved away. Swapping the two members would break this.
  return {AtSizes(picture, CurveSizesOf(profile, options)), std::move(picture)};
}

// The rows of data a selection takes; none, with the reason in the log.
std::optional<std::vector<std::int32_t>> RowsOf(const DataSet& data,
                                                const SampleSelection& selection, MessageLog& log) {
  switch (selection.kind) {
    case SampleSelection::Kind::kRange:
      return RowsInRange(data, selection.first, selection.last, log);
    case SampleSelection::Kind::kNames:
      return RowsNamed(data, selection.names, log);
    case SampleSelection::Kind::kAll:
      break;
  }
  // No selection means every row in its own order: QdMax of 3 gives 0, 1, 2.
  std::vector<std::int32_t> rows(static_cast<std::size_t>(data.QdMax));
  for (std::size_t q = 0; q < rows.size(); ++q) rows[q] = static_cast<std::int32_t>(q);
  return rows;
}

// The same among the sample ids of a file read sample by sample.
std::optional<std::vector<std::int32_t>> RowsOf(const std::vector<std::string>& ids,
                                                const SampleSelection& selection, MessageLog& log) {
  switch (selection.kind) {
    case SampleSelection::Kind::kRange:
      return RowsInRange(static_cast<std::int32_t>(ids.size()), selection.first, selection.last,
                         log);
    case SampleSelection::Kind::kNames:
      return RowsNamed(ids, selection.names, log);
    case SampleSelection::Kind::kAll:
      break;
  }
  // The ids themselves are not needed here, only how many there are.
  std::vector<std::int32_t> rows(ids.size());
  for (std::size_t q = 0; q < ids.size(); ++q) rows[q] = static_cast<std::int32_t>(q);
  return rows;
}

DiversityOutcome ShardDone(DiversityRun& run, std::optional<DiversityShard> shard,
                           DiversityStatus refused) {
  // A missing shard does not say why, so the caller passes in the status that fits its input.
  if (!shard) return run.Ended(refused);
  if (shard->result.stopped) return run.Ended(DiversityStatus::kStopped);
  // The summary is made first, because the next line moves the result away.
  std::string summary = PerSampleSummary(shard->result);
  run.outcome.assemblages = std::move(shard->result);
  return run.Done(std::move(summary), std::move(shard->tables), ManifestText(shard->manifest));
}

DiversityOutcome CommonCoverageDone(DiversityRun& run, const std::optional<CommonCoverage>& common,
                                    std::int32_t samples) {
  if (!common) {
    // The reason is logged before Ended is called, since Ended copies the log into the outcome.
    LogPrintf(run.log, "%s", kNoSampleLine);
    return run.Ended(DiversityStatus::kNoUsableSample);
  }
  // There are no tables or summary to hand over, so a success leaves through Ended as well.
  run.outcome.common = *common;
  run.outcome.tableSamples = samples;
  return run.Ended(DiversityStatus::kOk);
}

}  // namespace

DiversityOutcome Pooled(DiversityRun& run, const DataSet& data) {
  SurveyProfile profile;
  // The profile is usable only when the check is kOk; any other check is logged in words and
  // turned into a status.
  if (const ProfileCheck check = ProfileFromDataSet(data, run.options.data, profile);
      check != ProfileCheck::kOk) {
    LogPrintf(run.log, "%s", ProfileMessage(check));
    return run.Ended(StatusOf(check));
  }
  // Asked before the analysis starts, so a job too large is refused and does not fail halfway
  // through.
  if (!DiversityFitsInMemory(profile, run.options, run.log))
    return run.Ended(DiversityStatus::kNotEnoughMemory);
  // A first report of 0 lets the observer know the total before any replicate is done.
  run.Progressed(WorkUnit::kReplicate, 0, run.options.replicates);
  PooledAnalyses analyses = AnalysePooled(run, profile);
  if (analyses.tables.stopped) return run.Ended(DiversityStatus::kStopped);
  // Both the summary and the tables read the result, so they must be made before the moves that
  // follow.
  std::string summary = DiversitySummary(analyses.tables);
  DiversityTables tables = TablesOf(analyses.tables);
  run.outcome.result = std::move(analyses.tables);
  run.outcome.picture = std::move(analyses.picture);
  return run.Done(std::move(summary), std::move(tables));
}

DiversityOutcome Groups(DiversityRun& run, const DataSet& data) {
  const DiversityOptions& options = run.options;
  // Refused here because the groups are made from counts; the pooled path gets the same refusal
  // from its profile check.
  if (data.IsVectorInput) {
    LogPrintf(run.log, "%s", ProfileMessage(ProfileCheck::kVectorInput));
    return run.Ended(DiversityStatus::kNoCounts);
  }
  const SampleAssemblages split = GroupAssemblages(data, options.grouping, options.data);
  // A group that is too small is logged and left out, and the job goes on with the rest. Only when
  // no group is left is the job refused.
  for (const SampleAssemblage& a : split.tooSmall)
    run.log.Append(GroupSkippedLine(a.label, options.data));
  if (split.usable.empty()) {
    LogPrintf(run.log, "%s", kNoGroupLine);
    return run.Ended(DiversityStatus::kNoUsableSample);
  }
  const bool common = ComputesCommonCoverage(options);
  if (!PerSampleDiversityFitsInMemory(split.usable, options, common, run.log))
    return run.Ended(DiversityStatus::kNotEnoughMemory);
  // The total counts the usable groups alone: with 5 groups of which 2 are too small, progress
  // runs to 3.
  run.Progressed(WorkUnit::kGroup, 0, static_cast<std::int64_t>(split.usable.size()));
  PerSampleDiversity r =
      AnalyseGroups(split.usable, options, common, options.seed, run.SampleWatch(WorkUnit::kGroup));
  if (r.stopped) return run.Ended(DiversityStatus::kStopped);
  std::string summary = GroupSummary(r, options.data, options.grouping.column);
  DiversityTables tables = TablesOf(r);
  run.outcome.assemblages = std::move(r);
  return run.Done(std::move(summary), std::move(tables));
}

DiversityOutcome EachSample(DiversityRun& run, const AssemblagesRead& read,
                            DiversityStatus refused) {
  const DiversityOptions& options = run.options;
  // The read logs into the run, so what it has to say reaches the outcome even when it gives
  // nothing and the job ends with the caller's status.
  const std::optional<std::vector<SampleAssemblage>> assemblages = read(run.log);
  if (!assemblages) return run.Ended(refused);
  const bool common = ComputesCommonCoverage(options);
  if (!PerSampleDiversityFitsInMemory(*assemblages, options, common, run.log))
    return run.Ended(DiversityStatus::kNotEnoughMemory);
  run.Progressed(WorkUnit::kSample, 0, static_cast<std::int64_t>(assemblages->size()));
  PerSampleDiversity r = AnalysePerSample(*assemblages, options, common, options.seed,
                                          run.SampleWatch(WorkUnit::kSample));
  if (r.stopped) return run.Ended(DiversityStatus::kStopped);
  DiversityTables tables = TablesOf(r);
  // This table is made from all the held results together, which is why a job that asks for it is
  // not streamed. It must be built before the results are moved below.
  if (options.samplesTable)
    tables.samples = SamplesCsv(r, options.grouping.column, options.grouping.valueOf);
  std::string summary = PerSampleSummary(r);
  run.outcome.assemblages = std::move(r);
  return run.Done(std::move(summary), std::move(tables));
}

// Memory holds the samples' profiles and the few analyses in flight, not
// every sample's results: each sample's rows go to the files as it is done.
DiversityOutcome StreamEachSample(DiversityRun& run, const AssemblagesRead& read,
                                  DiversityStatus refused) {
  const DiversityOptions& options = run.options;
  const std::optional<std::vector<SampleAssemblage>> assemblages = read(run.log);
  if (!assemblages) return run.Ended(refused);
  const bool computed = ComputesCommonCoverage(options);
  if (!PerSampleDiversityFitsInMemory(*assemblages, options, computed, run.log))
    return run.Ended(DiversityStatus::kNotEnoughMemory);
  // The common level depends on all the samples, yet the first sample's rows are written before
  // the last is analysed. It is therefore worked out from the assemblages beforehand.
  const std::optional<CommonCoverage> common =
      computed ? CommonCoverageOf(*assemblages) : std::nullopt;
  // The level stays empty when none was asked for and also when none could be found; the samples
  // are then analysed without one.
  const std::optional<double> level = common ? std::optional(common->level) : std::nullopt;
  PerSampleTableFiles files(run.output.files);
  PerSampleSummaryText summary = SampleSummaryText();
  // Each finished sample feeds the files and the running summary, and neither this function nor
  // the run keeps it afterwards.
  const auto write = [&](SampleDiversity&& s) {
    files.Add(s);
    summary.Add(s);
  };
  run.Progressed(WorkUnit::kSample, 0, static_cast<std::int64_t>(assemblages->size()));
  // A stop returns before Streamed is reached, so the files are not committed.
  if (!AnalyseEachSampleInTurn(*assemblages, options, level, options.seed, write,
                               run.SampleWatch(WorkUnit::kSample)))
    return run.Ended(DiversityStatus::kStopped);
  return run.Streamed(summary.Text(level, common ? common->label : ""), files);
}

DiversityOutcome ShardOfData(DiversityRun& run, const DataSet& data,
                             const SampleSelection& selection) {
  const std::optional<std::vector<std::int32_t>> rows = RowsOf(data, selection, run.log);
  // A selection that cannot be met ends with the same status as an unreadable file; the log tells
  // the two apart.
  if (!rows) return run.Ended(DiversityStatus::kUnreadableInput);
  run.Progressed(WorkUnit::kSample, 0, static_cast<std::int64_t>(rows->size()));
  // The shard can be missing for two reasons, and the kind of the data decides which one is
  // reported: vector input has no counts, and anything else is put down to memory.
  return ShardDone(
      run,
      AnalyseShard(data, *rows, run.options, GivenLevel(run.options), run.options.seed, run.log,
                   run.SampleWatch(WorkUnit::kSample)),
      data.IsVectorInput ? DiversityStatus::kNoCounts : DiversityStatus::kNotEnoughMemory);
}

DiversityOutcome ShardOfFile(DiversityRun& run, const std::string& path,
                             const SampleSelection& selection) {
  // The sample ids are known only once the file is being read, so the choice of rows is handed to
  // the reader as a callback.
  const RowSelection select = [&](const std::vector<std::string>& ids, MessageLog& log) {
    return RowsOf(ids, selection, log);
  };
  const std::optional<ShardSamples> samples = BiomShardSamplesOf(path, select, run.log);
  if (!samples) return run.Ended(DiversityStatus::kUnreadableInput);
  // The total here is the usable samples among those selected, whereas ShardOfData counts all the
  // selected rows.
  run.Progressed(WorkUnit::kSample, 0, static_cast<std::int64_t>(samples->split.usable.size()));
  return ShardDone(
      run,
      AnalyseShardSamples(*samples, run.options, GivenLevel(run.options), run.options.seed, run.log,
                          run.SampleWatch(WorkUnit::kSample)),
      DiversityStatus::kNotEnoughMemory);
}

DiversityOutcome CommonCoverageOfData(DiversityRun& run, const DataSet& data) {
  // Checked first so that vector input is reported as having no counts, and not as having no
  // usable sample.
  if (data.IsVectorInput) {
    LogPrintf(run.log, "%s", ProfileMessage(ProfileCheck::kVectorInput));
    return run.Ended(DiversityStatus::kNoCounts);
  }
  return CommonCoverageDone(run, CommonCoverageOf(data), data.QdMax);
}

DiversityOutcome CommonCoverageOfFile(DiversityRun& run, const std::string& path) {
  // The callback below fills this in during the read, so it holds the real number only after
  // BiomShardSamplesOf has returned.
  std::int32_t samples = 0;
  const RowSelection all = [&](const std::vector<std::string>& ids, MessageLog& log) {
    samples = static_cast<std::int32_t>(ids.size());
    return RowsOf(ids, SampleSelection{}, log);
  };
  const std::optional<ShardSamples> read = BiomShardSamplesOf(path, all, run.log);
  if (!read) return run.Ended(DiversityStatus::kUnreadableInput);
  // The coverage comes from the usable samples, but the number passed on counts all the ids in the
  // file. With 10 ids and 8 usable samples, 10 is reported.
  return CommonCoverageDone(run, CommonCoverageOf(read->split.usable), samples);
}

}  // namespace tavo
