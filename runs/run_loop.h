#pragma once
// The accumulation Run: the result tables, and per output file a batch of
// runs (seed, randomize, walk the accumulation curve with the estimator
// driver), the statistics over the runs and the reports.
//
// Every random draw comes from the caller's one generator in a fixed order,
// so the same seed, settings and data give the same files. The Run starts
// from the settings' Seed; each batch starts from the state the previous
// one ended in, and the state after the last batch is where the next Run
// continues (the outcome's nextSeed).

#include <cstdint>
#include <optional>
#include <vector>

#include "core/dataset.h"
#include "core/debug_file.h"
#include "core/message_log.h"
#include "core/settings.h"
#include "random/null_models.h"
#include "random/random_generator.h"
#include "runs/batch_report.h"
#include "runs/result_records.h"
#include "runs/run_observer.h"
#include "threads/worker_pool.h"

namespace tavo {

struct RunOutcome {
  // The Run reached its end; otherwise it was stopped or a file could not
  // be written, and the log says why.
  bool ok = false;
  // The observer stopped it: the tables no longer hold a complete Run.
  bool stopped = false;
  // The result tables could not be held in memory: no run was made.
  bool tablesRefused = false;
  // The generator's state after the last batch whose files were written:
  // the seed the next Run continues from. None when no batch was written.
  std::optional<std::uint32_t> nextSeed;
};

// What a Run works with, owned by the caller.
struct RunTools {
  MessageLog& log;
  DebugFile& debug;
  RandomGenerator& random;
  // Threads of the Run, 0 for the cores available. Any number gives the
  // same results: only the draws fix them, and they stay on the Run's
  // thread.
  std::int32_t threads = 0;
  // Write the output files (".out", ".sum", and those the settings ask
  // for besides); otherwise the Run writes nothing but the debug trace.
  bool writeFiles = true;
};

// What a Run leaves: the tables of its last batch and the table and
// figures of its last shuffle ("shuf.prn" and the "Shuffled SAD" show it).
struct RunTables {
  RunResults& results;
  RunStatistics& stats;
  ShuffledTable& lastShuffle;
  // When given, the reports of every batch made, in file order.
  std::vector<BatchReport>* reports = nullptr;
};

// Runs the job of `settings` (as validation returned them) on `data`:
// sizes the tables and makes one batch per output file, writing its ".out"
// and ".sum" (when writeFiles is on; reports keeps them when given).
// Stopped (the observer asked for it), the batch in progress
// writes no file.
RunOutcome RunAccumulation(const DataSet& data, const RunSettings& settings, const RunTools& tools,
                           const RunTables& tables, const RunObserver& observer = {});

}  // namespace tavo
