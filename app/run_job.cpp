#include "app/run_job.h"

#include <utility>

namespace tavo {
namespace {

AccumulationOutput FilesAndTrace(const WindowRun& run, bool traceFailureTold) {
  AccumulationOutput output;
  output.writeFiles = true;
  output.traceFile = kTraceFileName;
  output.appendTrace = true;
  output.traceFailureTold = traceFailureTold;
  output.fileReported = run.fileReported;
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

}  // namespace tavo
