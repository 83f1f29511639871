#pragma once
// The Run: validation, the result tables, and per output file a batch of
// runs (seed, randomize, walk the accumulation curve with the estimator
// driver), the statistics over the runs and the reports.
//
// Every random draw comes from the session's one generator in a fixed order,
// so the same seed, settings and data give the same files. The seed is read
// from the Actions page once per Run; each batch starts from the state the
// previous one ended in, and the state after the last batch is where the
// next Run continues (the front end puts it back into its seed box).

#include <cstdint>
#include <optional>

#include "core/page_values.h"
#include "core/validation.h"
#include "runs/run_observer.h"
#include "runs/session.h"
#include "threads/worker_pool.h"

namespace tavo {

struct RunOutcome {
  // The Run reached its end (load state 2); otherwise it was refused or a
  // file could not be written, and the log says why.
  bool ok = false;
  // The generator's state after the last batch whose files were written:
  // the seed the next Run continues from. None when no batch was written.
  std::optional<std::uint32_t> nextSeed;
};

// The Run button. Needs a loaded data set; validates both pages (copying
// them into G), reads the seed text, sizes the tables and makes one batch
// per output file, writing its ".out" and ".sum". Stopped (the observer
// asked for it), the batch in progress writes no file and the tables no
// longer hold a complete Run, so the load state drops to 1 and the outcome
// is not ok.
RunOutcome StartRun(Session& session, const ActionsPageValues& actions,
                    const AdvancedPageValues& advanced, const RunObserver& observer = {},
                    const ConfirmCallback& confirm = {});

// Seeds the generator with G.Seed, runs the run loop (one run with separate
// output files, else Runs) and finalizes the statistics, with the job's
// threads. False when stopped.
bool RunBatch(Session& session, WorkerPool& pool, const RunObserver& observer);

// The runs of one batch, filling the per-run tables; the last shuffle is
// kept in session.lastShuffle (and written to "shuf.prn" when the other
// output files are on). False when stopped.
bool RunLoop(Session& session, WorkerPool& pool, std::int32_t runs, const RunObserver& observer);

}  // namespace tavo
