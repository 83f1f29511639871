/*
 * Picks the way a diversity job runs and hands it on. Diversity checks the options, then takes the
 * caller's data, leaves a suitable file to be read sample by sample, or loads the table whole. A
 * null data pointer stands for the second case from there on, and Analyse and EverySample choose
 * between the data and the path by it. One DiversityRun carries the options, log and outcome
 * through whichever branch is taken.
 */
#include "tavo/diversity.h"

#include <optional>
#include <utility>

#include "core/input_file.h"
#include "diversity_run.h"
#include "diversity_steps.h"
#include "jobio/biom_assemblages.h"
#include "jobio/diversity_job.h"
#include "wording/diversity_wording.h"

namespace tavo {
namespace {

// A job over each sample is a shard when it takes only some of the samples, or when the common
// level comes from the caller and is not computed here.
bool IsShard(const DiversityOptions& options, const JobInput& input) {
  return options.mode == DiversityMode::kEverySample &&
         (input.samples.kind != SampleSelection::Kind::kAll ||
          options.commonCoverage == CommonCoverageUse::kGiven);
}

// Every sample alone, held or streamed to its files as the samples finish:
// only a caller that wants no value gets the stream (a table of samples is
// made of the held results).
bool Streams(const DiversityOptions& options, const DiversityOutput& output) {
  return !output.files.empty() && !output.values && !options.samplesTable;
}

DiversityOutcome EverySample(DiversityRun& run, const JobInput& input, const DataSet* data) {
  const bool shard = IsShard(run.options, input);
  if (data == nullptr) {
    if (shard) return ShardOfFile(run, input.path, input.samples);
    // Nothing is read yet: the chosen step calls this with the run's log. The captures are
    // references, which hold because the step returns before this function does.
    const AssemblagesRead read = [&](MessageLog& log) {
      return BiomAssemblagesOf(input.path, log);
    };
    return Streams(run.options, run.output)
               ? StreamEachSample(run, read, DiversityStatus::kUnreadableInput)
               : EachSample(run, read, DiversityStatus::kUnreadableInput);
  }
  if (shard) return ShardOfData(run, *data, input.samples);
  const AssemblagesRead read = [&](MessageLog& log) { return SampleAssemblagesOf(*data, log); };
  // This status is used when the read gives nothing; data without counts gets its own, so the
  // caller can tell the two apart.
  const DiversityStatus refused =
      data->IsVectorInput ? DiversityStatus::kNoCounts : DiversityStatus::kNoUsableSample;
  return Streams(run.options, run.output) ? StreamEachSample(run, read, refused)
                                          : EachSample(run, read, refused);
}

DiversityOutcome Analyse(DiversityRun& run, const JobInput& input, const DataSet* data) {
  // Tested before the mode, because a job for the common coverage alone runs no analysis, whatever
  // the mode is.
  if (run.options.commonCoverage == CommonCoverageUse::kOnly)
    return data ? CommonCoverageOfData(run, *data) : CommonCoverageOfFile(run, input.path);
  switch (run.options.mode) {
    // Pooled and grouped jobs dereference data unchecked. This holds because ReadsSampleBySample
    // accepts only the mode of every sample, so data is null in no other mode.
    case DiversityMode::kPooled:
      return Pooled(run, *data);
    case DiversityMode::kGroups:
      return Groups(run, *data);
    case DiversityMode::kEverySample:
      break;
  }
  return EverySample(run, input, data);
}

}  // namespace

bool ReadsSampleBySample(const DiversityOptions& options, const std::string& path) {
  // A picture, or the table of samples, is drawn from the loaded table.
  return options.mode == DiversityMode::kEverySample && !options.samplesTable &&
         options.picture == DiversityPicture::kNone && ReadsSampleBySample(path);
}

DiversityTables TablesOfAssemblages(const PerSampleDiversity& assemblages) {
  return TablesOf(assemblages);
}

std::string OptionsRefusal(OptionsCheck check, SettingNames names) {
  return OptionsRuleText(check, names);
}

DiversityOutcome Diversity(const DiversityOptions& options, const JobInput& input,
                           const DiversityOutput& output, const Observer& observer) {
  DiversityRun run(options, output, observer);
  // The options are checked before any input is touched, so a bad option is reported without
  // waiting for a file to load.
  if (const OptionsCheck check = CheckOptions(options); check != OptionsCheck::kOk) {
    run.outcome.problems.push_back(OptionsProblem(check, options));
    return run.Ended(DiversityStatus::kBadOptions);
  }
  // Data given by the caller comes first; a path given beside it is not read.
  if (input.data != nullptr) return Analyse(run, input, input.data);
  if (ReadsSampleBySample(options, input.path)) return Analyse(run, input, nullptr);
  // Any other table is read whole, with the loader's defaults.
  std::optional<DataSet> loaded = LoadDataSet(input.path, {}, run.log);
  if (!loaded) return run.Ended(DiversityStatus::kUnreadableInput);
  // The loaded table lives in this function, so the analysis must be over before it returns.
  return Analyse(run, input, &*loaded);
}

}  // namespace tavo
