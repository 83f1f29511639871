/*
 * Turns the diversity page's values and a copy of the data set into a job for the worker, and its
 * outcome into log lines and a picture. TakeDiversityJob settles the options and groups before
 * work starts, RunDiversityJob computes, and ReportDiversityJob logs and draws. DiversityWindowJob
 * joins them: its work closure runs the job and returns a second closure that makes the report.
 * Both closures share one constant job, so the report describes the very input that was computed.
 */
#include "app/diversity_job.h"

#include <memory>
#include <utility>

#include "plot/diversity_display.h"
#include "plot/estimates_display.h"
#include "tavo/metadata.h"

namespace tavo {
namespace {

bool Grouped(const DiversityJob& job) { return !job.page.metadataPath.empty(); }

// The estimates are tested first because the page then carries the size curve only as a filler.
// The size case leaves the switch for the final return, which also covers a value without a case.
DiversityPicture PictureOf(const DiversityPageValues& page) {
  if (page.estimates) return DiversityPicture::kEstimates;
  switch (page.curve) {
    case DiversityCurveKind::kCoverage:
      return DiversityPicture::kByCoverage;
    case DiversityCurveKind::kCompleteness:
      return DiversityPicture::kCompleteness;
    case DiversityCurveKind::kSize:
      break;
  }
  return DiversityPicture::kBySize;
}

// Orders, endpoint and replicates come from the page's own options; the fields set below are laid
// over them. The grouping is not filled here but by GroupByMetadata, once the job exists.
DiversityOptions OptionsOf(const DiversityPageValues& page, std::uint32_t seed) {
  DiversityOptions options = page.options;
  // Every sample wins over a metadata path: both together give kEverySample, a path alone kGroups,
  // and neither kPooled.
  options.mode = page.everySample             ? DiversityMode::kEverySample
                 : !page.metadataPath.empty() ? DiversityMode::kGroups
                                              : DiversityMode::kPooled;
  options.data = page.data;
  if (page.commonCoverage) options.commonCoverage = CommonCoverageUse::kComputed;
  // Every sample shown by its group writes the table of samples with it.
  options.samplesTable = page.everySample && !page.metadataPath.empty();
  options.picture = PictureOf(page);
  options.seed = seed;
  return options;
}

// The reader's own lines follow the window's lead line.
void LogRefusal(const char* lead, const MessageLog& reasons, MessageLog& log) {
  LogPrintf(log, "%s\n", lead);
  AppendLines(log, reasons.Lines());
}

// The samples grouped by the page's metadata column; false, with the
// reason in the log, when the file or the column does not serve.
bool GroupByMetadata(DiversityJob& job, MessageLog& log) {
  // The reader writes to a log of its own, so that on a refusal the lead line can be put before
  // its reasons.
  MessageLog reasons;
  if (!GroupSamplesByMetadata(job.data, job.page.metadataPath, job.page.groupColumn,
                              job.options.grouping, reasons)) {
    LogRefusal("Can't compute diversity by metadata.", reasons, log);
    return false;
  }
  // The notes on rows ignored and samples left out.
  AppendLines(log, reasons.Lines());
  return true;
}

// A pooled job draws the one picture in the outcome. The other modes draw from the list of
// assemblages, as estimates if the page asks for them and as curves of the shown order otherwise.
void ShowPicture(const DiversityJob& job, const DiversityOutcome& outcome,
                 const PlotTarget& target) {
  const DiversityPageValues& page = job.page;
  const std::string& input = job.data.InputPath;
  const SampleGrouping& grouping = job.options.grouping;
  if (job.options.mode == DiversityMode::kPooled)
    ShowDiversity(target.plot, target.kind, target.options, outcome.picture, page.curve, input);
  else if (page.estimates)
    ShowSampleEstimates(target.plot, target.kind, target.options, outcome.assemblages,
                        grouping.valueOf, grouping.column, *page.estimates, page.shownOrder, input);
  else
    ShowSampleDiversity(target.plot, target.kind, target.options, outcome.assemblages, page.curve,
                        page.shownOrder, input);
}

}  // namespace

std::optional<DiversityJob> TakeDiversityJob(const DataSet& data, const DiversityPageValues& page,
                                             std::uint32_t seed, const std::string& out,
                                             MessageLog& log) {
  // The options must be in place before the grouping, which is written into them. The data set is
  // copied here, so the worker does not depend on the one the window holds.
  DiversityJob job{data, page, OptionsOf(page, seed), out};
  if (Grouped(job) && !GroupByMetadata(job, log)) return std::nullopt;
  return job;
}

// Has to branch on the mode just as ProgressTotal does, or the bar would count one thing against
// the total of another.
WorkUnit ProgressUnit(const DiversityJob& job) {
  switch (job.options.mode) {
    case DiversityMode::kPooled:
      return WorkUnit::kReplicate;
    case DiversityMode::kGroups:
      return WorkUnit::kGroup;
    case DiversityMode::kEverySample:
      break;
  }
  return WorkUnit::kSample;
}

// A pooled job with 200 replicates counts to 200 and one with three groups to 3. Every sample
// counts samples even when a metadata file groups them.
int ProgressTotal(const DiversityJob& job) {
  switch (job.options.mode) {
    case DiversityMode::kPooled:
      return job.options.replicates;
    case DiversityMode::kGroups:
      return static_cast<int>(job.options.grouping.groups.size());
    case DiversityMode::kEverySample:
      break;
  }
  return job.data.QdMax;
}

// A grouped job has already had its metadata accepted when it is taken, so its lead line can be
// logged at once.
bool LeadsOnceAccepted(const DiversityJob& job) { return !Grouped(job); }

std::string LeadLine(const DiversityJob& job) {
  const std::string& input = job.data.InputPath;
  if (Grouped(job))
    return "Computing the diversity of " + input + " by " + job.page.groupColumn + "...\n";
  if (job.page.everySample) return "Computing the diversity of every sample of " + input + "...\n";
  return "Computing diversity of " + input + "...\n";
}

DiversityOutcome RunDiversityJob(const DiversityJob& job, const Observer& observer) {
  return Diversity(job.options, InputOf(job.data), FilesUnder(job.out, true), observer);
}

void ReportDiversityJob(const DiversityJob& job, const DiversityOutcome& outcome,
                        const PlotTarget& target, MessageLog& log) {
  const bool pooled = job.options.mode == DiversityMode::kPooled;
  if (outcome.status == DiversityStatus::kStopped) {
    LogPrintf(log, pooled ? "Stopped the diversity analysis; no tables written.\n"
                          : "Stopped the diversity of every sample; no tables written.\n");
    return;
  }
  // For any other failure nothing is drawn and no line is added here.
  if (outcome.status != DiversityStatus::kOk) return;
  // A table that cannot be written is named in the log; the picture still
  // shows what was computed.
  if (!Grouped(job) && outcome.files.notWritten.empty())
    LogTablesWritten(outcome.tables, job.out, log);
  ShowPicture(job, outcome, target);
  const std::string& input = job.data.InputPath;
  if (Grouped(job))
    LogPrintf(log, "Done plotting the diversity of %s by %s\n", input.c_str(),
              job.page.groupColumn.c_str());
  else if (pooled)
    LogPrintf(log, "Done plotting diversity of %s\n", input.c_str());
  else
    LogPrintf(log, "Done plotting the diversity of every sample of %s\n", input.c_str());
}

std::optional<WindowJob> DiversityWindowJob(const DataSet& data, const DiversityPageValues& page,
                                            std::uint32_t seed, const std::string& out,
                                            const JobScreen& screen) {
  std::optional<DiversityJob> taken = TakeDiversityJob(data, page, seed, out, screen.log);
  if (!taken) return std::nullopt;
  // Shared, so that the work and its report hold the same job without copying the data set again.
  auto job = std::make_shared<const DiversityJob>(std::move(*taken));
  if (!LeadsOnceAccepted(*job)) screen.log.Append(LeadLine(*job));
  WindowJob windowJob{
      JobKind::kDiversity, Progress{ProgressUnit(*job), 0, ProgressTotal(*job)}, {}};
  // The worker owns the job, a copy of the data set. Its lines reach the
  // log as they are written; the lead line waits for the job to accept its
  // input where a refusal should log only its reasons.
  windowJob.work = [job, screen](const Observer& observer) -> WindowJob::Report {
    Observer relayed = observer;
    // The wrapper holds the observer by reference, which is valid because it is called only during
    // RunDiversityJob, while this call's argument is alive. It must not be kept for the report.
    if (LeadsOnceAccepted(*job))
      relayed.progressed = [&observer, job, led = false](const Progress& p) mutable {
        // The first report with nothing done marks the start of the work. The exchange sets led
        // and yields its old value, so a second report at zero does not repeat the line, and a job
        // refused before any progress never logs it.
        if (p.done == 0 && !std::exchange(led, true) && observer.logged)
          observer.logged(LeadLine(*job));
        if (observer.progressed) observer.progressed(p);
      };
    DiversityOutcome outcome = RunDiversityJob(*job, relayed);
    return [job, outcome = std::move(outcome), screen] {
      ReportDiversityJob(*job, outcome, PlotTarget{screen.plot, screen.kind, screen.options},
                         screen.log);
    };
  };
  return windowJob;
}

}  // namespace tavo
