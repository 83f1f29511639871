/*
 * Runs one accumulation from checked settings and gathers its results, messages and next seed in
 * one outcome. Refused settings end early with their problems. Otherwise RunAccumulation gets
 * references to the outcome's own tables and fills them in place; the log is copied last.
 */
#include "tavo/run.h"

#include <utility>

#include "core/debug_file.h"
#include "random/random_generator.h"
#include "runs/result_tables.h"
#include "runs/run_loop.h"

namespace tavo {
namespace {

AccumulationStatus StatusOf(const RunOutcome& run) {
  // The order settles which status wins when several flags are set. What none of them explains
  // counts as a failed write.
  if (run.ok) return AccumulationStatus::kOk;
  if (run.stopped) return AccumulationStatus::kStopped;
  if (run.tablesRefused) return AccumulationStatus::kNotEnoughMemory;
  return AccumulationStatus::kWriteFailed;
}

// The log's lines and files not written, into the outcome.
void TakeLog(const MessageLog& log, AccumulationOutcome& outcome) {
  outcome.messages = log.Lines();
  outcome.unwrittenFiles = log.UnwrittenFiles();
}

}  // namespace

AccumulationOutcome Accumulate(const DataSet& data, const SettingsCheck& check,
                               const AccumulationOptions& options, const RunObserver& observer) {
  AccumulationOutcome outcome;
  MessageLog log;
  log.SetListener(options.logged);
  if (!Accepted(check)) {
    outcome.status = AccumulationStatus::kRefused;
    outcome.problems = check.problems;
    // Only the first problem is worded in the log, though the outcome carries the whole list;
    // front() needs that list not to be empty.
    for (const std::string& line : ProblemLines(check.problems.front()))
      LogPrintf(log, "%s", line.c_str());
    TakeLog(log, outcome);
    return outcome;
  }
  DebugFile debug;
  if (!options.traceFile.empty()) debug.Open(options.traceFile);
  RandomGenerator random;
  RunResults results;
  RunTools tools{log, debug, random, options.threads};
  tools.writeFiles = options.writeFiles;
  const RunTables tables{results, outcome.statistics, outcome.lastShuffle, &outcome.reports};
  const RunOutcome run = RunAccumulation(data, check.settings, tools, tables, observer);
  outcome.status = StatusOf(run);
  outcome.nextSeed = run.nextSeed;
  TakeLog(log, outcome);
  return outcome;
}

}  // namespace tavo
