#pragma once
// The randomized accumulation job: runs of a null model over a data set,
// each walking the species-accumulation curve sample by sample with the
// richness estimators, and the statistics over the runs, as tavo-cli's
// "run" command and the window's Run make them. It has the shape of every
// job (tavo/job.h):
//
//   AccumulationOptions (the settings as asked, the seed among them, and
//   the threads) + JobInput + AccumulationOutput (values, or the files in
//   the working directory under settings.OutputName) + Observer
//   -> AccumulationOutcome (a status, the problems, the log lines, the
//      files, per output file the result tables and the texts of its ".out"
//      and ".sum" reports, byte for byte what tavo-cli writes, and the seed
//      a next job continues from). Those values are plain records of
//      tavo/run_results.h.
//
// What a caller needs to know:
// - The seed. A job's seed is one of its settings (settings.Seed), as its
//   ".out" header prints it; nextSeed is where the next job continues, the
//   seed a front end shows for the next Run.
// - Threads. The job runs on the thread that calls Accumulate and, for the
//   curve walks, on a pool of its own (options.threads, 0 for the cores
//   available). The observer and output.fileReported are called on the
//   calling thread, never on the pool's, one at a time.
// - Progress and stopping (tavo/observer.h), in runs (WorkUnit::kRun):
//   progressed is told {0, runs} as each output file's batch begins and
//   {r, runs} after its run r; stopRequested is asked before each run but
//   the first of every output file; true ends the job once the runs under
//   way are done, with the status kStopped. The files already made stay
//   made; the one in progress is neither written nor reported.
// - Same bytes. The runs draw from one generator in a fixed order, on the
//   calling thread, so the same data, settings and seed give the same
//   reports, byte for byte, for any number of threads.
// - The trace. The curve fits trace into output.traceFile when it is named
//   (tavo-cli and the window keep kTraceFileName, created anew at every
//   load by StartTraceFile and appended to by every Run after it).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tavo/data_set.h"
#include "tavo/job.h"
#include "tavo/observer.h"
#include "tavo/run_results.h"  // BatchReport, RunStatistics, ShuffledTable
#include "tavo/settings.h"

namespace tavo {

// What a front end logs when its user asks for a Run before any data set
// is loaded (the job itself is never started then).
inline constexpr const char* kRunBeforeLoad =
    "Can't run. Must load input data before running. Aborting.\n";

struct AccumulationOptions {
  // As asked: Accumulate validates them against the data set (tavo/settings.h).
  RunSettings settings;
  std::int32_t threads = 0;  // 0 for the cores available
};

// The debug trace of the window and tavo-cli, in the working directory.
inline constexpr const char* kTraceFileName = "tavo.dbg";

struct AccumulationOutput {
  // Write the reports (and the files the settings ask for besides: the
  // curve CSV, "shuf.prn") into the working directory under
  // settings.OutputName, as tavo-cli does; otherwise nothing is written and
  // the texts are only returned.
  bool writeFiles = false;
  // The debug trace of the curve fits, written to this file when not empty:
  // anew, or after what it holds with appendTrace.
  std::string traceFile;
  bool appendTrace = false;
  // A job before, appending to the same trace, warned that it could not
  // be written (its outcome's traceFailed): the log warns once per trace.
  bool traceFailureTold = false;
  // Told when an output file's reports are complete (and written, with
  // writeFiles), with the statistics they were made from: the window shows
  // them while the next file's runs are made.
  std::function<void(const BatchReport& report, const RunStatistics& statistics)> fileReported;
};

enum class AccumulationStatus {
  kOk,
  kRefused,          // the settings broke a rule, or no data set: problems says which
  kStopped,          // the observer stopped it
  kNotEnoughMemory,  // the result tables do not fit
  kWriteFailed,      // a file could not be written: files.notWritten names it
};

struct AccumulationOutcome {
  AccumulationStatus status = AccumulationStatus::kOk;
  // With kRefused: every rule broken, in check order, as values and with
  // tavo's words (ProblemText); the log holds the words of the first.
  std::vector<SettingProblem> settingProblems;
  std::vector<Problem> problems;
  // The settings as validation returned them (without a data set, as asked).
  RunSettings settings;
  // The lines logged, the last one possibly open.
  std::vector<std::string> messages;
  JobFiles files;
  // One per output file made (Runs of them with SepOutfiles, else one), in
  // order; each holds the curve and summary tables and the report texts.
  std::vector<BatchReport> reports;
  // The statistics of the last output file whose runs ended, and the table
  // of the last shuffle (what "shuf.prn" and a shuffled SAD show).
  RunStatistics statistics;
  ShuffledTable lastShuffle;
  // A write into the trace failed (the log warns of it unless
  // traceFailureTold).
  bool traceFailed = false;
  // The generator's state after the last output file made: a job with this
  // seed continues the sequence. None when no file was made.
  std::optional<std::uint32_t> nextSeed;
};

// Runs the job of options.settings on the input, starting from
// options.settings.Seed. Refused, without a run, when the settings break a
// rule or the input gives no data set (a file that does not load: the
// messages say why). The input is read whole: a selection of samples is
// refused.
AccumulationOutcome Accumulate(const AccumulationOptions& options, const JobInput& input,
                               const AccumulationOutput& output = {},
                               const Observer& observer = {});

// Creates path empty (replacing what it held), as a front end does with its
// trace at every load, so that every job after the load appends to it.
// False when it cannot be created: the jobs then trace nothing.
bool StartTraceFile(const std::string& path);

// Whether the statistics hold the mean curves and fits of q sample counts:
// what a picture of the results needs of a job on a data set of q samples.
bool StatisticsCover(const RunStatistics& stats, std::size_t q);

}  // namespace tavo
