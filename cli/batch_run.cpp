#include "cli/batch_run.h"

#include "cli/data_commands.h"
#include "cli/log_printer.h"
#include "cli/progress_bar.h"
#include "tavo/session.h"

namespace tavo {
namespace {

RunObserver ProgressObserver(ProgressBar& bar) {
  RunObserver observer;
  observer.progress_range = [&bar](std::int32_t runs) { bar.SetRange(runs); };
  observer.progress_position = [&bar](std::int32_t position) { bar.SetPosition(position); };
  return observer;
}

bool AfterRun(const RunPlotRequests& plots, Session& session, Pictures* pictures) {
  if (pictures != nullptr && !plots.plotFile.empty() && !pictures->DrawRunResults(plots, session))
    return false;
  return ShuffledSad(plots, session, pictures);
}

}  // namespace

int RunBatchJob(const RunCommand& job, std::FILE* out, std::FILE* progress, Pictures* pictures) {
  Session session;
  session.threads = job.threads;
  ProgressBar bar(progress, out);
  session.log.SetListener([out, &bar](const std::string& appended) {
    bar.BeforeLog();
    PrintLogText(out, appended);
    bar.AfterLog(!appended.empty() && appended.back() == '\n');
  });
  if (pictures == nullptr && WantsPicture(job.plots)) return RefusePicture(session.log);
  // The auxiliary files are asked for before the load: the quadrat file is
  // written then.
  const LoadOptions load{job.settings.SaveOtherFiles, job.tableOptions};
  if (!session.Load(job.input, load)) return kExitFailure;

  const RunOutcome run = StartRun(session, job.settings, job.seedText, ProgressObserver(bar),
                                  [] { return true; });  // the confirmation is taken as OK
  bar.Finish();
  if (!run.ok) return kExitFailure;
  const bool plotted = AfterRun(job.plots, session, pictures);
  std::fprintf(out, "seed: %s\n", SeedText(*run.nextSeed).c_str());
  // Every file in that list was asked for (the debug trace is only warned
  // of and never listed).
  return plotted && session.log.UnwrittenFiles().empty() ? kExitSuccess : kExitFailure;
}

}  // namespace tavo
