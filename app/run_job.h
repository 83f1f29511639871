#pragma once
// The window's Run, as its worker makes it between the Run button and the
// finish: the load state, the settings, the confirmation of "Shuffle only
// pooled" where it is due and the seed typed in its box are checked in the
// order the user has always met them, then the accumulation job
// (tavo/run.h) writes its files into the working directory and appends its
// trace to the one the load began. RunJob makes it a job of the window's
// runner (window_job.h): the tables shown after each output file, and the
// seed box carrying on from the next seed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/page_values.h"
#include "app/window_job.h"
#include "app/window_state.h"
#include "tavo/observer.h"
#include "tavo/run.h"
#include "tavo/settings.h"

namespace tavo {

struct WindowRun {
  RunSettings requested;
  std::string seedText;
  std::int32_t threads = 0;  // 0 for the cores available
  ConfirmCallback confirm;
  // Progress and Stop; the log goes to the state's.
  Observer observer;
  // Each output file's reports made, state.stats not yet holding them.
  std::function<void(const BatchReport& report, const RunStatistics& statistics)> fileReported;
};

// Runs on state: its settings become the request as validated (keeping the
// seed until one is read), its seed the one the next Run continues from,
// and what the job left is noted in it. The seed for the seed box; none
// when the Run wrote no file or did not start.
std::optional<std::uint32_t> RunInWindow(WindowState& state, const WindowRun& run);

// What the Run asks of the window while it works: each runs on the window's
// thread, the Run waiting for it.
struct RunHooks {
  // The box for "Shuffle only pooled": true to go on.
  std::function<bool()> confirm;
  // An output file's statistics are complete (tag names them where the plot
  // overlays Runs): show them.
  std::function<void(const std::string& tag, const RunStatistics& statistics)> fileReported;
  // Once the Run ended, not stopped: the seed the next Run starts from.
  std::function<void(const std::string& seed)> nextSeed;
};

// The Run on state, which the worker alone touches until the report; tag
// names its results ("#2, seed 5").
WindowJob RunJob(WindowState& state, const ActionsPageValues& actions,
                 const AdvancedPageValues& advanced, const std::string& tag, RunHooks hooks);

// A Run asked for before a survey is loaded: only its refusal, in the log.
void RefuseRunBeforeLoad(WindowState& state);

}  // namespace tavo
