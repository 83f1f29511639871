#include "cli/batch_run.h"

#include "cli/command_state.h"
#include "cli/data_commands.h"
#include "cli/log_printer.h"
#include "cli/progress_bar.h"
#include "tavo/run.h"
#include "tavo/settings.h"

namespace tavo {
namespace {

// The bar counts the runs of each output file.
Observer ProgressObserver(ProgressBar& bar, CommandState& state) {
  Observer observer;
  observer.progressed = [&bar](const Progress& p) {
    if (p.done == 0)
      bar.SetRange(static_cast<std::int32_t>(p.total));
    else
      bar.SetPosition(static_cast<std::int32_t>(p.done));
  };
  observer.logged = [&state](const std::string& piece) { state.log.Append(piece); };
  return observer;
}

bool AfterRun(const RunPlotRequests& plots, CommandState& state, Pictures* pictures) {
  if (pictures != nullptr && !plots.plotFile.empty() && !pictures->DrawRunResults(plots, state))
    return false;
  return ShuffledSad(plots, state, pictures);
}

// The settings' problems, the confirmation (taken as OK) and the seed text,
// checked as the window checks them, then the job with its files.
std::optional<AccumulationOutcome> RunJob(const RunCommand& job, CommandState& state,
                                          ProgressBar& bar) {
  const SettingsCheck check = ValidateSettings(state.Data(), job.settings);
  const std::optional<std::uint32_t> seed = SeedToStart(
      check, job.seedText, [] { return true; }, state.log);
  if (!seed) return std::nullopt;
  AccumulationOptions options{job.settings, job.threads};
  options.settings.Seed = *seed;
  AccumulationOutput output;
  output.writeFiles = true;
  output.traceFile = kTraceFileName;
  output.appendTrace = true;
  return Accumulate(options, InputOf(state.Data()), output, ProgressObserver(bar, state));
}

}  // namespace

int RunBatchJob(const RunCommand& job, std::FILE* out, std::FILE* progress, Pictures* pictures) {
  CommandState state;
  ProgressBar bar(progress, out);
  state.log.SetListener([out, &bar](const std::string& appended) {
    bar.BeforeLog();
    PrintLogText(out, appended);
    bar.AfterLog(!appended.empty() && appended.back() == '\n');
  });
  if (pictures == nullptr && WantsPicture(job.plots)) return RefusePicture(state.log);
  // The auxiliary files are asked for before the load: the quadrat file is
  // written then.
  const LoadOptions load{job.settings.SaveOtherFiles, job.tableOptions};
  if (!state.Load(job.input, load)) return kExitFailure;

  std::optional<AccumulationOutcome> run = RunJob(job, state, bar);
  bar.Finish();
  if (!run || run->status != AccumulationStatus::kOk) return kExitFailure;
  const std::uint32_t nextSeed = *run->nextSeed;
  // Every file not written was asked for (the debug trace is only warned
  // of and never listed).
  const bool allWritten = run->files.notWritten.empty();
  state.NoteRun(std::move(*run));
  const bool plotted = AfterRun(job.plots, state, pictures);
  std::fprintf(out, "seed: %s\n", SeedText(nextSeed).c_str());
  return plotted && allWritten && state.log.UnwrittenFiles().empty() ? kExitSuccess : kExitFailure;
}

}  // namespace tavo
