#include "app/run_job.h"

#include <utility>

namespace tavo {
namespace {

// The trace grows Run after Run; once one Run has warned that it cannot be
// written, the next ones do not warn again.
AccumulationOutput FilesAndTrace(const WindowRun& run, bool traceFailureTold) {
  AccumulationOutput output;
  output.writeFiles = true;
  output.traceFile = kTraceFileName;
  output.appendTrace = true;
  output.fileReported = run.fileReported;
  output.traceFailureTold = traceFailureTold;
  return output;
}

}  // namespace

std::optional<std::uint32_t> RunInWindow(WindowState& state, const WindowRun& run) {
  if (state.State() == LoadState::kNotLoaded) {
    LogPrintf(state.log, "%s", kRunBeforeLoad);
    return std::nullopt;
  }
  const SettingsCheck check = ValidateSettings(state.Data(), run.requested);
  const std::uint32_t carriedSeed = state.settings.Seed;  // until the text gives a new one
  state.settings = check.settings;
  state.settings.Seed = carriedSeed;
  const std::optional<std::uint32_t> seed =
      SeedToStart(check, run.seedText, run.confirm, state.log);
  if (!seed) return std::nullopt;
  state.settings.Seed = *seed;
  AccumulationOptions options{run.requested, run.threads};
  options.settings.Seed = *seed;
  Observer observer = run.observer;
  observer.logged = [&state](const std::string& piece) { state.log.Append(piece); };
  AccumulationOutcome outcome = Accumulate(options, InputOf(state.Data()),
                                           FilesAndTrace(run, state.traceFailureTold), observer);
  const std::optional<std::uint32_t> next = outcome.nextSeed;
  if (next) state.settings.Seed = *next;
  state.NoteRun(std::move(outcome));
  return next;
}

WindowJob RunJob(WindowState& state, const ActionsPageValues& actions,
                 const AdvancedPageValues& advanced, const std::string& tag, RunHooks hooks) {
  WindowJob job;
  job.kind = JobKind::kRun;
  // The bar counts the runs of each output file, one run a file where each
  // run has its own.
  job.first = Progress{WorkUnit::kRun, 0, advanced.SeparateOutputFiles ? 1 : actions.Runs};
  job.work = [&state, actions, advanced, tag,
              hooks = std::move(hooks)](const Observer& observer) -> WindowJob::Report {
    WindowRun run;
    run.requested = RequestedSettings(actions, advanced, state.settings);
    run.seedText = actions.SeedText;
    run.confirm = hooks.confirm;
    run.observer = observer;
    run.fileReported = [&state, &tag, &hooks](const BatchReport& report,
                                              const RunStatistics& statistics) {
      hooks.fileReported(state.settings.SepOutfiles ? tag + ", " + report.outName : tag,
                         statistics);
    };
    const std::optional<std::uint32_t> next = RunInWindow(state, run);
    // A stopped Run keeps the seed box as it was; a Run that failed after
    // writing some batches carries on from the last one written.
    if (!next || observer.StopRequested()) return {};
    return [seed = SeedText(*next), show = hooks.nextSeed] { show(seed); };
  };
  return job;
}

void RefuseRunBeforeLoad(WindowState& state) {
  WindowRun refused;
  refused.seedText = ActionsPageValues{}.SeedText;
  RunInWindow(state, refused);
}

}  // namespace tavo
