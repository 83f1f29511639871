/*
 * Takes an accumulation job from its settings to one outcome holding the status, reports,
 * statistics, messages and file names. The data set given is used, or one is loaded from the path;
 * its settings are then checked and the run loop fills the outcome's own tables while a relay
 * passes progress and stop requests to the caller's observer. The log is turned into messages and
 * file lists last, so refused jobs carry their messages too.
 */
#include "tavo/run.h"

#include <algorithm>
#include <utility>

#include "core/debug_file.h"
#include "core/input_file.h"
#include "random/random_generator.h"
#include "runs/result_tables.h"
#include "runs/run_loop.h"
#include "wording/run_wording.h"

namespace tavo {
namespace {

// The flags are tested in order: a stop wins over refused tables, and a failed run with neither
// flag set counts as a failed write.
AccumulationStatus StatusOf(const RunOutcome& run) {
  if (run.ok) return AccumulationStatus::kOk;
  if (run.stopped) return AccumulationStatus::kStopped;
  if (run.tablesRefused) return AccumulationStatus::kNotEnoughMemory;
  return AccumulationStatus::kWriteFailed;
}

// The files of the reports made, and those the settings ask for besides,
// as the run loop names them.
std::vector<std::string> FilesOf(const std::vector<BatchReport>& reports,
                                 const RunSettings& settings) {
  std::vector<std::string> files;
  for (const BatchReport& report : reports) {
    files.push_back(report.outName);
    if (!report.sumName.empty()) files.push_back(report.sumName);
    if (settings.CurveCsv)
      files.push_back(ReportFileName(settings.OutputName, report.file, "_curve.csv"));
  }
  // One shuffle file serves the whole job, so it is listed once, and only when a report was made.
  if (settings.SaveOtherFiles && !reports.empty()) files.push_back("shuf.prn");
  return files;
}

// The log's lines and the files, into the outcome.
void TakeLog(const MessageLog& log, bool wroteFiles, AccumulationOutcome& outcome) {
  outcome.messages = log.Lines();
  outcome.files.notWritten = log.UnwrittenFiles();
  // With writing off the reports still carry names, but none of them may be listed as written.
  if (!wroteFiles) return;
  for (std::string& file : FilesOf(outcome.reports, outcome.settings)) {
    // A file counts as written unless the log names it as unwritten. The match is on the exact
    // text, so the names built here must equal those the run loop logs.
    const std::vector<std::string>& missing = outcome.files.notWritten;
    if (std::find(missing.begin(), missing.end(), file) == missing.end())
      outcome.files.written.push_back(std::move(file));
  }
}

// Needs at least one problem, since the first is logged. The outcome gets each of them as text,
// and the list itself is moved in last because the steps before still read it.
AccumulationOutcome Refused(std::vector<SettingProblem> problems, MessageLog& log) {
  AccumulationOutcome outcome;
  outcome.status = AccumulationStatus::kRefused;
  for (const SettingProblem& problem : problems)
    outcome.problems.push_back(
        {SettingName(problem.setting), SettingValueText(problem.value), ProblemText(problem)});
  LogProblem(problems.front(), log);
  outcome.settingProblems = std::move(problems);
  return outcome;
}

// The run loop's observer, relaying to the job's.
RunObserver RelayTo(const Observer& observer, const AccumulationOutput& output,
                    const AccumulationOutcome& outcome, std::int32_t& runs) {
  // The callbacks hold references, so observer, output, outcome and runs must outlive the relay.
  // runs keeps the total because later positions bring only the count done: after a range of 50,
  // position 7 is passed on as 7 of 50.
  RunObserver relay;
  relay.progress_range = [&observer, &runs](std::int32_t total) {
    runs = total;
    observer.Progressed(WorkUnit::kRun, 0, total);
  };
  relay.progress_position = [&observer, &runs](std::int32_t done) {
    observer.Progressed(WorkUnit::kRun, done, runs);
  };
  relay.stop_requested = [&observer] { return observer.StopRequested(); };
  if (output.fileReported)
    relay.batch_written = [&output, &outcome](std::int32_t) {
      // Reads the newest report, so the run loop must have appended it before it calls this.
      output.fileReported(outcome.reports.back(), outcome.statistics);
    };
  return relay;
}

AccumulationOutcome AccumulateOn(const DataSet& data, const AccumulationOptions& options,
                                 const AccumulationOutput& output, const Observer& observer,
                                 MessageLog& log) {
  SettingsCheck check = ValidateSettings(data, options.settings);
  if (!Accepted(check)) return Refused(std::move(check.problems), log);
  AccumulationOutcome outcome;
  outcome.settings = check.settings;
  DebugFile debug;
  if (!output.traceFile.empty()) debug.Open(output.traceFile, output.appendTrace);
  if (output.traceFailureTold) debug.NoteFailureReported();
  RandomGenerator random;
  RunResults results;
  RunTools tools{log, debug, random, options.threads};
  tools.writeFiles = output.writeFiles;
  // The tables refer to the outcome's own members, which lets the relay hand out reports and
  // statistics while the loop is still running.
  const RunTables tables{results, outcome.statistics, outcome.lastShuffle, &outcome.reports};
  std::int32_t runs = 0;
  const RunOutcome run = RunAccumulation(data, check.settings, tools, tables,
                                         RelayTo(observer, output, outcome, runs));
  outcome.status = StatusOf(run);
  outcome.nextSeed = run.nextSeed;
  outcome.traceFailed = !debug.Flush();
  return outcome;
}

}  // namespace

AccumulationOutcome Accumulate(const AccumulationOptions& options, const JobInput& input,
                               const AccumulationOutput& output, const Observer& observer) {
  MessageLog log;
  if (observer.logged) log.SetListener(observer.logged);
  AccumulationOutcome outcome;
  // A selection of samples is refused before anything is loaded.
  if (input.samples.kind != SampleSelection::Kind::kAll) {
    outcome.status = AccumulationStatus::kRefused;
    outcome.problems.push_back({"samples", "", kWholeDataSetOnly});
    LogPrintf(log, "%s\n", kWholeDataSetOnly);
  } else if (input.data != nullptr) {
    outcome = AccumulateOn(*input.data, options, output, observer, log);
  } else if (std::optional<DataSet> data = LoadDataSet(input.path, {}, log)) {
    outcome = AccumulateOn(*data, options, output, observer, log);
  } else {
    outcome.status = AccumulationStatus::kRefused;
  }
  // A refused outcome has not had its settings filled in, so the ones asked for are put back. This
  // comes before the log is taken, which reads them to name the files.
  if (outcome.status == AccumulationStatus::kRefused) outcome.settings = options.settings;
  TakeLog(log, output.writeFiles, outcome);
  return outcome;
}

bool StartTraceFile(const std::string& path) {
  DebugFile trace;
  trace.Open(path);
  return trace.IsOpen();
}

bool StatisticsCover(const RunStatistics& stats, std::size_t q) {
  // Each of the three vectors needs q entries: with q = 10, lengths 10, 12 and 9 do not cover it,
  // and q = 0 is never covered.
  return q > 0 && stats.CountMean.size() >= q && stats.Mean.size() >= q && stats.Fit.size() >= q;
}

}  // namespace tavo
