/*
 * Runs one comparison of assemblages from the options to a finished outcome. The steps run in a
 * fixed order: the data set is found, its samples are gathered into groups, the groups are summed
 * into assemblages, the settings are checked, the result is computed and, when an output name is
 * given, the files are written. The steps share one Job, which holds the log and the outcome. A
 * step that cannot go on returns nothing or false, and Compare then finishes the job at once.
 */
#include "tavo/compare.h"

#include <functional>

#include "compare/beta_files.h"
#include "compare/beta_report.h"
#include "core/formatted_text.h"
#include "core/input_file.h"
#include "core/sample_groups.h"     // SampleLabel
#include "jobio/diversity_shard.h"  // RowsInRange, RowsNamed
#include "threads/worker_pool.h"
#include "wording/compare_wording.h"

namespace tavo {
namespace {

// Every sample alone, named as the data set names it, else by its number
// from 1.
std::vector<SampleGroup> EachSampleAlone(const DataSet& data) {
  std::vector<SampleGroup> groups;
  for (std::size_t q = 0; q < data.Matrix.size(); ++q)
    groups.push_back({SampleLabel(data, q), {static_cast<std::int32_t>(q)}});
  return groups;
}

// The assemblages of the groups, in their order; nothing when stopped
// (a table of thousands of samples takes a while to read).
std::optional<AssemblageSet> AssemblagesOf(const DataSet& data, DataKind kind,
                                           const std::vector<SampleGroup>& groups,
                                           const Observer& observer) {
  // The first sample's row sets the number of species for all the rows; an empty matrix gives 0,
  // and the loops below then add nothing.
  const std::size_t species = data.Matrix.empty() ? 0 : data.Matrix[0].size();
  AssemblageSet set{kind, static_cast<std::int32_t>(species), {}};
  std::vector<std::int64_t> counts(species);
  for (const SampleGroup& g : groups) {
    if (observer.StopRequested()) return std::nullopt;
    // The buffer is reused from group to group; without the reset, a group would also hold the
    // counts of those before it.
    std::fill(counts.begin(), counts.end(), 0);
    for (std::int32_t q : g.samples)
      for (std::size_t i = 0; i < species; ++i) {
        // Abundances are summed, while incidence counts the samples a species occurs in. For cells
        // 3, 0 and 5 in a group of three samples, the first gives 8 and the second 2.
        const auto x = static_cast<std::int64_t>(data.Matrix[q][i]);
        counts[i] += kind == DataKind::kAbundance ? x : x > 0;
      }
    // For incidence, the units are the samples of the group, the number its counts are out of.
    // Abundance has no such number and passes 0.
    const auto units =
        kind == DataKind::kIncidence ? static_cast<std::int64_t>(g.samples.size()) : 0;
    set.members.push_back(MakeAssemblage(g.value, counts, units));
  }
  return set;
}

// The three checks on options share one status here; ProblemOf is what tells the caller which
// option was refused.
CompareStatus StatusOf(CompareCheck check) {
  switch (check) {
    case CompareCheck::kOk:
      return CompareStatus::kOk;
    case CompareCheck::kNoMeasures:
    case CompareCheck::kBadReplicates:
    case CompareCheck::kBadLevel:
      return CompareStatus::kBadOptions;
    case CompareCheck::kOneAssemblage:
      return CompareStatus::kOneAssemblage;
    case CompareCheck::kEmptyAssemblage:
      return CompareStatus::kEmptyAssemblage;
    case CompareCheck::kTooFewIndividuals:
      return CompareStatus::kTooFewIndividuals;
    case CompareCheck::kTooFewUnits:
      return CompareStatus::kTooFewUnits;
  }
  return CompareStatus::kBadOptions;
}

// The option a failed check names, and its value as given.
Problem ProblemOf(CompareCheck check, const CompareOptions& options, int replicates) {
  switch (check) {
    case CompareCheck::kNoMeasures:
      return {"measures", {}, CompareCheckLine(check, {})};
    case CompareCheck::kBadReplicates:
      return {"replicates", std::to_string(replicates), CompareCheckLine(check, {})};
    case CompareCheck::kBadLevel:
      // Seventeen significant digits are enough to tell any two doubles apart, so the level is
      // shown as it was given and not rounded.
      return {"level", FormatString("%.17g", options.level), CompareCheckLine(check, {})};
    default:
      // An empty setting means that no option is to blame; Refuse then logs its line but lists no
      // problem.
      return {};
  }
}

// One comparison under way: its log (which the observer hears) and the
// outcome it fills, step by step.
struct Job {
  // Both are references to the caller's objects, which must outlive the job.
  const CompareOptions& options;
  const Observer& observer;
  MessageLog log;
  CompareOutcome outcome;

  // The callable keeps a pointer to this job, so the job must neither move nor end while it is in
  // use.
  std::function<bool()> Stop() const {
    return [this] { return observer.StopRequested(); };
  }
  // Records the refusal but ends nothing: the caller must still return and let Compare call
  // Finish.
  void Refuse(CompareStatus status, const std::string& line, Problem problem = {}) {
    outcome.status = status;
    AppendLines(log, std::vector<std::string>{line});
    if (!problem.setting.empty()) outcome.problems.push_back(std::move(problem));
  }
  // A stop gives a fresh outcome with only the status, the measures asked for and the log, so no
  // half-made result or table gets out. Otherwise the outcome is moved from the job, which is why
  // Finish is the last call made on it.
  CompareOutcome Finish() {
    if (outcome.status == CompareStatus::kStopped) {
      CompareOutcome stopped;
      stopped.status = CompareStatus::kStopped;
      stopped.asked = options.asked;
      stopped.messages = log.Lines();
      return stopped;
    }
    outcome.messages = log.Lines();
    return std::move(outcome);
  }
};

// The data set of the input: the caller's, or read from its file.
const DataSet* DataOf(const JobInput& input, std::optional<DataSet>& loaded, Job& job) {
  // The pointer returned leads either to the caller's data or into loaded, so loaded must live as
  // long as the pointer is used. Null means the file could not be read, and the status is set by
  // then.
  if (input.data != nullptr) return input.data;
  loaded = LoadDataSet(input.path, {}, job.log);
  if (!loaded) job.outcome.status = CompareStatus::kUnreadableInput;
  return loaded ? &*loaded : nullptr;
}

// The groups asked for, or the selected samples each alone.
std::optional<std::vector<SampleGroup>> GroupsOf(const DataSet& data, const JobInput& input,
                                                 Job& job) {
  const SampleSelection& s = input.samples;
  // Groups name their own samples, so they are taken as given only when no selection is made
  // beside them.
  if (!job.options.groups.empty() && s.kind == SampleSelection::Kind::kAll)
    return job.options.groups;
  // The reasons are gathered apart from the job's log, because only the first of them is reported,
  // through Refuse.
  MessageLog reasons;
  std::optional<std::vector<std::int32_t>> rows;
  // Groups together with a selection are refused: rows stays empty, and the branch below reports
  // this line.
  if (!job.options.groups.empty())
    reasons.Append(CompareSelectionLine() + "\n");
  else if (s.kind == SampleSelection::Kind::kRange)
    rows = RowsInRange(data, s.first, s.last, reasons);
  else if (s.kind == SampleSelection::Kind::kNames)
    rows = RowsNamed(data, s.names, reasons);
  else
    return EachSampleAlone(data);
  if (!rows) {
    // The same line goes to the log and into the problem; it is empty when no reason was logged.
    const std::string line = reasons.Lines().empty() ? std::string() : reasons.Lines().front();
    job.Refuse(CompareStatus::kBadOptions, line, {"samples", {}, line});
    return std::nullopt;
  }
  std::vector<SampleGroup> groups;
  for (std::int32_t q : *rows) groups.push_back({SampleLabel(data, q), {q}});
  return groups;
}

// The defaults for many assemblages applied, or nothing when the options
// or the assemblages do not serve.
std::optional<ComparisonSettings> SettingsOf(const AssemblageSet& set, Job& job) {
  const CompareOptions& o = job.options;
  // Above the threshold only the measures asked for are computed, and the replicates default to 0;
  // up to it, all measures are computed with 200 replicates. A number of replicates given by the
  // caller wins in both cases, even 0.
  const bool many = set.members.size() > kManyAssemblages;
  ComparisonSettings settings{many ? o.asked : AllMeasures(), o.replicates.value_or(many ? 0 : 200),
                              o.level};
  const CheckedSet checked = CheckComparison(set, settings);
  if (checked.check != CompareCheck::kOk) {
    job.Refuse(StatusOf(checked.check), CompareCheckLine(checked.check, checked.assemblage),
               ProblemOf(checked.check, o, settings.replicates));
    return std::nullopt;
  }
  // The threads are checked here because the settings passed to CheckComparison do not hold them.
  // Only a negative number is refused, so 0 passes.
  if (o.threads < 0) {
    job.Refuse(CompareStatus::kBadOptions, CompareThreadsLine(),
               {"threads", std::to_string(o.threads), CompareThreadsLine()});
    return std::nullopt;
  }
  // Logged only when the default of 0 replicates was really applied, not when the caller chose the
  // number.
  if (many && !o.replicates)
    AppendLines(job.log, std::vector<std::string>{ManyAssemblagesLine(kManyAssemblages)});
  return settings;
}

// The result, its table and its summary; false when stopped.
bool Computed(const AssemblageSet& set, const ComparisonSettings& settings, Job& job) {
  CompareOutcome& outcome = job.outcome;
  WorkerPool pool(job.options.threads);
  outcome.result = CompareAssemblages(set, settings, job.options.seed, pool, job.observer);
  // Making the table can take a stop too, so the observer is asked once more below before the
  // table is used.
  if (!outcome.result.stopped) outcome.table = BetaTableText(outcome.result, job.Stop());
  if (outcome.result.stopped || job.observer.StopRequested()) {
    outcome.status = CompareStatus::kStopped;
    return false;
  }
  outcome.summary = CompareSummaryText(outcome.result, job.options.asked);
  if (outcome.result.undefinedEstimates > 0)
    outcome.summary += UndefinedEstimatesLine(outcome.result.undefinedEstimates) + "\n";
  AppendLines(job.log, outcome.summary);
  return true;
}

// Every text made before the first file is written: a stop meanwhile
// leaves the files as they were.
void WriteFiles(const CompareOutput& output, Job& job) {
  const CompareOutcome& outcome = job.outcome;
  // The texts may be incomplete after a stop, so the check that follows must stay ahead of the
  // writing.
  const std::vector<BetaFileText> texts = BetaFileTexts(
      outcome.result, outcome.table, outcome.asked, output.observed, output.name, job.Stop());
  if (job.observer.StopRequested()) {
    job.outcome.status = CompareStatus::kStopped;
    return;
  }
  const BetaFiles files = WriteBetaFiles(texts, job.log);
  for (const std::string& path : files.undefinedIn)
    AppendLines(job.log, std::vector<std::string>{UndefinedDistancesLine(path)});
  job.outcome.files = {files.written, files.notWritten};
}

}  // namespace

CompareOutcome Compare(const CompareOptions& options, const JobInput& input,
                       const CompareOutput& output, const Observer& observer) {
  Job job{options, observer, {}, {}};
  // Set before the first step that can fail, so that a refused job also tells which measures were
  // asked for.
  job.outcome.asked = options.asked;
  // The listener is set before the data is loaded, so the observer hears the loader's lines as
  // well.
  if (observer.logged) job.log.SetListener(observer.logged);
  std::optional<DataSet> loaded;
  const DataSet* data = DataOf(input, loaded, job);
  if (data == nullptr) return job.Finish();
  if (data->IsVectorInput) {
    job.Refuse(CompareStatus::kNoCounts, CompareNoCountsLine());
    return job.Finish();
  }
  const std::optional<std::vector<SampleGroup>> groups = GroupsOf(*data, input, job);
  if (!groups) return job.Finish();
  const std::optional<AssemblageSet> set = AssemblagesOf(*data, options.data, *groups, observer);
  // AssemblagesOf returns nothing only on a stop, so no other status is possible here.
  if (!set) {
    job.outcome.status = CompareStatus::kStopped;
    return job.Finish();
  }
  const std::optional<ComparisonSettings> settings = SettingsOf(*set, job);
  // Both steps have set the status and logged their reason when they fail.
  if (!settings || !Computed(*set, *settings, job)) return job.Finish();
  if (!output.name.empty()) WriteFiles(output, job);
  return job.Finish();
}

}  // namespace tavo
