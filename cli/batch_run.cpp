#include "cli/batch_run.h"

#include "cli/progress_bar.h"
#include "runs/run_loop.h"
#include "runs/session.h"

namespace tavo {
namespace {

// The log keeps the window's line breaks (CR LF); a terminal and a text file
// want "\n".
void PrintLogText(std::FILE* out, const std::string& appended) {
  for (std::size_t i = 0; i < appended.size(); ++i) {
    const bool lineBreak =
        appended[i] == '\r' && i + 1 < appended.size() && appended[i + 1] == '\n';
    if (!lineBreak) std::fputc(appended[i], out);
  }
  std::fflush(out);
}

RunObserver ProgressObserver(ProgressBar& bar) {
  RunObserver observer;
  observer.progress_range = [&bar](std::int32_t runs) { bar.SetRange(runs); };
  observer.progress_position = [&bar](std::int32_t position) { bar.SetPosition(position); };
  return observer;
}

}  // namespace

int RunBatchJob(const BatchJob& job, std::FILE* out, std::FILE* progress) {
  Session session;
  session.threads = job.threads;
  ProgressBar bar(progress, out);
  session.log.SetListener([out, &bar](std::size_t, const std::string& appended) {
    bar.BeforeLog();
    PrintLogText(out, appended);
    bar.AfterLog(!appended.empty() && appended.back() == '\n');
  });
  // As if an earlier Run had switched the auxiliary files on: the quadrat
  // file is written at load.
  session.G.SaveOtherFiles = job.advanced.SaveOtherFiles;
  if (!session.Load(job.input)) return kExitFailure;

  ActionsPageValues actions = job.actions;
  const bool done = StartRun(session, actions, job.advanced, ProgressObserver(bar),
                             [] { return true; });  // the confirmation is taken as OK
  bar.Finish();
  if (!done) return kExitFailure;
  const bool plotted = DrawRunPlots(job.plots, session);
  std::fprintf(out, "seed: %s\n", actions.SeedText.c_str());
  return plotted ? kExitSuccess : kExitFailure;
}

}  // namespace tavo
