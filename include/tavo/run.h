#pragma once
// The randomized accumulation job: runs of a null model over a data set,
// each walking the species-accumulation curve sample by sample with the
// richness estimators, and the statistics over the runs, as tavo-cli's
// "run" command makes them. Validated settings in (tavo/settings.h), an
// outcome out: a status, the lines tavo logs, per output file the result
// tables as values and the texts of its ".out" and ".sum" reports, byte for
// byte what tavo-cli writes, and the seed a next job continues from.
//
// What a binding needs to know:
// - Threads. The job runs on the thread that calls Accumulate and, for the
//   curve walks, on a pool of its own (options.threads, 0 for the cores
//   available). Every member of the observer and options.logged is called
//   on the calling thread, never on the pool's, one at a time, so they may
//   touch the caller's state without locks (and a binding that released an
//   interpreter's lock must take it again inside them).
// - Stopping. observer.stop_requested is asked before each run but the
//   first of every output file; true ends the job once the runs under way
//   are done, with the status kStopped. The files already made stay made;
//   the one in progress is neither written nor reported.
// - Same bytes. The runs draw from one generator in a fixed order, on the
//   calling thread, so the same data, settings and seed give the same
//   reports, byte for byte, for any number of threads.
// - Files. With options.writeFiles the reports (and the files the settings
//   ask for besides: the curve CSV, "shuf.prn") are written into the
//   working directory under settings.OutputName, as tavo-cli does;
//   otherwise nothing is written and the texts are only returned.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/message_log.h"     // MessageLog::Listener
#include "random/null_models.h"   // ShuffledTable
#include "runs/batch_report.h"    // BatchReport, CurveTable, SummaryRow
#include "runs/out_file.h"        // ReportFileName
#include "runs/result_records.h"  // RunStatistics
#include "runs/result_tables.h"   // StatisticsCover
#include "runs/run_observer.h"    // RunObserver
#include "tavo/data_set.h"
#include "tavo/settings.h"

namespace tavo {

enum class AccumulationStatus {
  kOk,
  kRefused,          // the settings broke a rule: problems says which
  kStopped,          // the observer stopped it
  kNotEnoughMemory,  // the result tables do not fit
  kWriteFailed,      // a file could not be written: unwrittenFiles names it
};

struct AccumulationOptions {
  std::int32_t threads = 0;  // 0 for the cores available
  bool writeFiles = false;
  // The debug trace of the curve fits, written to this file when not empty
  // (tavo-cli keeps it as "tavo.dbg").
  std::string traceFile;
  // Told of every piece of the log as it is appended (see MessageLog).
  MessageLog::Listener logged;
};

struct AccumulationOutcome {
  AccumulationStatus status = AccumulationStatus::kOk;
  // With kRefused: every rule broken, in check order; the log holds the
  // words of the first (ProblemText).
  std::vector<SettingProblem> problems;
  // The lines logged, the last one possibly open.
  std::vector<std::string> messages;
  std::vector<std::string> unwrittenFiles;
  // One per output file made (Runs of them with SepOutfiles, else one), in
  // order; each holds the curve and summary tables and the report texts.
  std::vector<BatchReport> reports;
  // The statistics of the last output file, and the table of the last
  // shuffle (what "shuf.prn" and a shuffled SAD show).
  RunStatistics statistics;
  ShuffledTable lastShuffle;
  // The generator's state after the last output file made: a job with this
  // seed continues the sequence. None when no file was made.
  std::optional<std::uint32_t> nextSeed;
};

// Runs the job of check.settings (ValidateSettings(data, request)) on data,
// starting from check.settings.Seed. Refused, without a run, when check
// holds a problem.
AccumulationOutcome Accumulate(const DataSet& data, const SettingsCheck& check,
                               const AccumulationOptions& options = {},
                               const RunObserver& observer = {});

}  // namespace tavo
