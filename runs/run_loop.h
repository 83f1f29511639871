#pragma once
// The Run: validation, the result tables, and per output file a batch of
// runs (seed, randomize, walk the accumulation curve with the estimator
// driver), the statistics over the runs and the reports.
//
// Every random draw comes from the session's one generator in a fixed order,
// so the same seed, settings and data give the same files. The seed is read
// from the Actions page once per Run; each batch starts from the state the
// previous one ended in, and after each batch the page's seed text shows
// that state, so the next Run continues from there.

#include <cstdint>

#include "core/page_values.h"
#include "core/validation.h"
#include "runs/run_observer.h"
#include "runs/session.h"
#include "runs/worker_pool.h"

namespace tavo {

// The Run button. Needs a loaded data set; validates both pages (copying
// them into G), reads the seed text, sizes the tables and makes one batch
// per output file, writing its ".out" and ".sum". actions.SeedText receives
// the generator's state after each batch. Returns true when the Run reached
// its end (load state 2); false when it was refused or a file could not be
// written (the log says why).
bool StartRun(Session& session, ActionsPageValues& actions, const AdvancedPageValues& advanced,
              const RunObserver& observer = {}, const ConfirmCallback& confirm = {});

// Seeds the generator with G.Seed, runs the run loop (one run with separate
// output files, else Runs) and finalizes the statistics, with the job's
// threads.
void RunBatch(Session& session, WorkerPool& pool, const RunObserver& observer);

// The runs of one batch, filling the per-run tables.
void RunLoop(Session& session, WorkerPool& pool, std::int32_t runs, const RunObserver& observer);

}  // namespace tavo
