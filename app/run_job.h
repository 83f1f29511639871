#pragma once
// The window's Run as a job of the runner (window_job.h): the accumulation
// of the loaded survey with the pages' settings and seed, its reports in
// the working directory as tavo-cli run writes them, the tables shown after
// each output file, and the seed box carrying on from the next seed.

#include <functional>
#include <string>

#include "app/page_values.h"
#include "app/window_job.h"
#include "tavo/session.h"

namespace tavo {

// What the Run asks of the window while it works: each runs on the window's
// thread, the Run waiting for it.
struct RunHooks {
  // The box for "Shuffle only pooled": true to go on.
  std::function<bool()> confirm;
  // The tables hold output file f's results (tag names them where the plot
  // overlays Runs): show them.
  std::function<void(const std::string& tag)> tablesWritten;
  // Once the Run ended, not stopped: the seed the next Run starts from.
  std::function<void(const std::string& seed)> nextSeed;
};

// The Run on session, which the worker alone touches until the report; tag
// names its results ("#2, seed 5").
WindowJob RunJob(Session& session, const ActionsPageValues& actions,
                 const AdvancedPageValues& advanced, const std::string& tag, RunHooks hooks);

// A Run asked for before a survey is loaded: only its refusal, in the log.
void RefuseRunBeforeLoad(Session& session);

}  // namespace tavo
