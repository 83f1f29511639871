#include "app/run_job.h"

#include <memory>
#include <utility>

#include "tavo/run.h"
#include "tavo/settings.h"

namespace tavo {
namespace {

// The Run's own progress hooks told as the one observer: the bar counts
// the runs of each output file.
RunObserver RunObserverOf(const Session& session, const Observer& observer, const std::string& tag,
                          const RunHooks& hooks) {
  auto runs = std::make_shared<std::int32_t>(0);
  RunObserver o;
  o.progress_range = [&observer, runs](std::int32_t total) {
    *runs = total;
    observer.Progressed(WorkUnit::kRun, 0, total);
  };
  o.progress_position = [&observer, runs](std::int32_t done) {
    observer.Progressed(WorkUnit::kRun, done, *runs);
  };
  o.batch_written = [&session, tag, &hooks](std::int32_t f) {
    std::string file_tag = tag;
    if (session.settings.SepOutfiles)
      file_tag += ", " + ReportFileName(session.settings.OutputName, f, ".out");
    hooks.tablesWritten(file_tag);
  };
  o.stop_requested = [&observer] { return observer.StopRequested(); };
  return o;
}

}  // namespace

WindowJob RunJob(Session& session, const ActionsPageValues& actions,
                 const AdvancedPageValues& advanced, const std::string& tag, RunHooks hooks) {
  WindowJob job;
  job.kind = JobKind::kRun;
  // The bar counts the runs of each output file, one run a file where each
  // run has its own.
  job.first = Progress{WorkUnit::kRun, 0, advanced.SeparateOutputFiles ? 1 : actions.Runs};
  job.work = [&session, actions, advanced, tag,
              hooks = std::move(hooks)](const Observer& observer) -> WindowJob::Report {
    const RunSettings requested = RequestedSettings(actions, advanced, session.settings);
    const RunOutcome outcome =
        StartRun(session, requested, actions.SeedText, RunObserverOf(session, observer, tag, hooks),
                 hooks.confirm);
    // A stopped Run keeps the seed box as it was; a Run that failed after
    // writing some batches carries on from the last one written.
    if (!outcome.nextSeed || observer.StopRequested()) return {};
    return [next = SeedText(*outcome.nextSeed), show = hooks.nextSeed] { show(next); };
  };
  return job;
}

void RefuseRunBeforeLoad(Session& session) {
  StartRun(session, session.settings, ActionsPageValues{}.SeedText);
}

}  // namespace tavo
