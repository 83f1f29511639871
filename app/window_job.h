#pragma once
// One analysis of the window as a value, for the window's one job runner
// (MainWindow::Begin): which job it is, what the progress bar counts from
// its start, and its work. The work runs on the worker (job_thread.h) with
// the one observer of every job (tavo/observer.h), whose progress the bar
// shows and whose stop request is the window's Stop; what the work returns
// runs back on the window's thread, once the worker was joined and the
// controls are unlocked: the job's report (log, files) and its picture.
//
// Threads: the work owns what it captured (copies of the pages' values and
// of the data it reads); it touches nothing of the window but through the
// hooks its builder gave it, which wait for the window's thread. The report
// it returns carries the results across.

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"
#include "tavo/message_log.h"
#include "tavo/observer.h"

namespace tavo {

// Which job works: the close question names it, and the button that
// started it is its Stop.
enum class JobKind { kRun, kDiversity, kComparison };

// "A Run is working. Stop it and quit?" and the others'.
QString CloseQuestion(JobKind kind);

// "run 3 of 50", "sample 12 of 200": what the bar counts.
QString ProgressFormat(WorkUnit unit);

// What a job's report writes to and draws on, on the window's thread: the
// log, and the plot with what it shows and the Graphing page's options as
// the job started (the page is locked while the job works).
struct JobScreen {
  MessageLog& log;
  Plot& plot;
  PlotKind& kind;
  GraphingOptions options;
};

struct WindowJob {
  using Report = std::function<void()>;

  JobKind kind = JobKind::kRun;
  // The bar as the job starts, before the job reports any progress (none:
  // the job tells it as it begins).
  std::optional<Progress> first;
  std::function<Report(const Observer&)> work;
};

}  // namespace tavo
