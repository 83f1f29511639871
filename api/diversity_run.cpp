/*
 * Guards the observer's calls and turns a job's log, summary and tables into its outcome. The
 * steps report through the watches while they work, then end the job with one call of Ended, Done
 * or Streamed. Each of these takes the notes, and all of them leave through Finished, which moves
 * the outcome out, so a run serves one job only.
 */
#include "diversity_run.h"

#include <algorithm>
#include <utility>

#include "core/report_file.h"
#include "jobio/diversity_job.h"  // WriteDiversityTables, TableFileNames
#include "jobio/per_sample_files.h"

namespace tavo {

// The log is the only source on failed writes, so this must be called after the writing is done.
// The written names keep their order.
JobFiles FilesOf(const std::vector<std::string>& names, const MessageLog& log) {
  JobFiles files;
  files.notWritten = log.UnwrittenFiles();
  for (const std::string& name : names)
    if (std::find(files.notWritten.begin(), files.notWritten.end(), name) == files.notWritten.end())
      files.written.push_back(name);
  return files;
}

DiversityRun::DiversityRun(const DiversityOptions& options, const DiversityOutput& output,
                           const Observer& observer)
    : options(options), output(output), observer_(observer) {
  // The listener captures this run, so the run must stay where it is for as long as its log is
  // used.
  if (observer_.logged)
    log.SetListener([this](const std::string& piece) {
      const std::lock_guard<std::mutex> one(calls_);
      observer_.logged(piece);
    });
}

void DiversityRun::Progressed(WorkUnit unit, std::int64_t done, std::int64_t total) const {
  const std::lock_guard<std::mutex> one(calls_);
  observer_.Progressed(unit, done, total);
}

bool DiversityRun::StopRequested() const {
  const std::lock_guard<std::mutex> one(calls_);
  return observer_.StopRequested();
}

// The watch points back to this run and must not be used after it is gone.
DiversityWatch DiversityRun::ReplicateWatch() const {
  return {[this](int done, int total) { Progressed(WorkUnit::kReplicate, done, total); },
          [this] { return StopRequested(); }};
}

PerSampleWatch DiversityRun::SampleWatch(WorkUnit unit) const {
  return {[this, unit](std::size_t done, std::size_t total) {
            Progressed(unit, static_cast<std::int64_t>(done), static_cast<std::int64_t>(total));
          },
          [this] { return StopRequested(); }};
}

DiversityOutcome DiversityRun::Finished() {
  // Taken last, so the messages also hold the summary and what was logged while the files were
  // written.
  outcome.messages = log.Lines();
  return std::move(outcome);
}

DiversityOutcome DiversityRun::Ended(DiversityStatus status) {
  outcome.status = status;
  outcome.notes = log.Lines();
  return Finished();
}

DiversityOutcome DiversityRun::Done(std::string summary, DiversityTables tables,
                                    std::string manifest) {
  // The notes are copied before the summary is appended, so they hold only what was logged up to
  // here.
  outcome.notes = log.Lines();
  log.Append(summary);
  outcome.summary = std::move(summary);
  if (!output.files.empty()) {
    const std::string& name = output.files;
    WriteDiversityTables(tables, name, log);
    if (!manifest.empty()) ReplaceFileContents(name + "_shard.txt", manifest, log);
    // The names are derived from the tables, so this has to come before the tables are moved out
    // below.
    std::vector<std::string> names = TableFileNames(tables, name);
    if (!manifest.empty()) names.push_back(name + "_shard.txt");
    outcome.files = FilesOf(names, log);
  }
  if (output.values) {
    outcome.tables = std::move(tables);
    outcome.manifest = std::move(manifest);
  } else {
    outcome.result = {};
    outcome.picture = {};
    outcome.assemblages = {};
  }
  return Finished();
}

DiversityOutcome DiversityRun::Streamed(std::string summary, PerSampleTableFiles& files) {
  outcome.notes = log.Lines();
  log.Append(summary);
  outcome.summary = std::move(summary);
  // The commit comes before FilesOf, which looks in the log for the files that were not written.
  files.Commit(log);
  outcome.files = FilesOf(files.Names(), log);
  return Finished();
}

}  // namespace tavo
