// The window's job runner: how every job of the window starts, shows its
// progress, stops and ends (main_window.h, window_job.h).

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "app/actions_page.h"
#include "app/advanced_page.h"
#include "app/diversity_group.h"
#include "app/graphing_page.h"
#include "app/log_box.h"
#include "app/main_window.h"
#include "app/run_stop_button.h"
#include "plot/plot_window.h"

namespace tavo {
namespace {

// What the progress bar shows, kept while a job works: a job that counted
// nothing (refused as it began) leaves the bar as it was.
struct BarState {
  int minimum = 0, maximum = 0, value = 0;
  QString format;
  bool textVisible = false;
};

BarState StateOf(const QProgressBar& bar) {
  return {bar.minimum(), bar.maximum(), bar.value(), bar.format(), bar.isTextVisible()};
}

void Restore(QProgressBar& bar, const BarState& state) {
  bar.setRange(state.minimum, state.maximum);
  bar.setValue(state.value);
  bar.setFormat(state.format);
  bar.setTextVisible(state.textVisible);
}

}  // namespace

void MainWindow::StopWork() {
  if (Working()) job_.RequestStop();
}

// The one way a job starts. The worker gets the job's work and the
// observer; its report comes back here once the worker was joined.
void MainWindow::Begin(WindowJob job) {
  working_ = job.kind;
  LockControls(true, ButtonOf(job.kind));
  const BarState bar = StateOf(*progress_);
  if (job.first) ShowProgress(*job.first);
  job_.Start([this, kind = job.kind, work = std::move(job.work), bar] {
    WindowJob::Report report = work(WorkerObserver());
    return [this, kind, report = std::move(report), bar] {
      if (!job_.ProgressTold()) Restore(*progress_, bar);
      Finish(kind, report);
    };
  });
}

void MainWindow::Finish(JobKind kind, const WindowJob::Report& report) {
  working_.reset();
  log_box_->ShowPending();
  LockControls(false, ButtonOf(kind));
  // A close asked for meanwhile follows the report.
  Command command(*this);
  if (report) report();
}

RunStopButton* MainWindow::ButtonOf(JobKind kind) const {
  switch (kind) {
    case JobKind::kRun:
      break;
    case JobKind::kDiversity:
      return graphing_->Diversity()->PlotButton();
    case JobKind::kComparison:
      return graphing_->Diversity()->CompareButton();
  }
  return actions_->RunButton();
}

// Called on the worker, or on the job's own threads.
Observer MainWindow::WorkerObserver() {
  Observer observer;
  observer.progressed = [this](const tavo::Progress& progress) { job_.PostProgress(progress); };
  observer.stopRequested = [this] { return job_.StopRequested(); };
  // The job's lines join the log here, in the order written.
  observer.logged = [this](const std::string& piece) {
    job_.Post([this, piece] { state_.log.Append(piece); });
  };
  return observer;
}

JobScreen MainWindow::Screen() {
  return {state_.log, plot_->GetPlot(), plot_kind_, graphing_->Options()};
}

// "run 120 of 500": the bar says what it counts.
void MainWindow::ShowProgress(const tavo::Progress& progress) {
  progress_->setRange(0, static_cast<int>(std::max<std::int64_t>(progress.total, 1)));
  progress_->setValue(static_cast<int>(progress.done));
  progress_->setFormat(ProgressFormat(progress.unit));
  progress_->setTextVisible(true);
}

// Everything that changes the task's settings, loads, runs or writes to the
// log the worker writes; the button that started the task stays, as Stop.
void MainWindow::LockControls(bool locked, RunStopButton* run) {
  if (locked) {
    locked_controls_.clear();
    QList<QWidget*> controls = {copy_, save_};
    for (QWidget* page : {static_cast<QWidget*>(actions_), static_cast<QWidget*>(advanced_),
                          static_cast<QWidget*>(graphing_)}) {
      for (QWidget* w : page->findChildren<QWidget*>())
        if (w != run && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QComboBox*>(w)))
          controls << w;
    }
    for (QWidget* w : controls) {
      locked_controls_.emplace_back(w, w->isEnabled());
      w->setEnabled(false);
    }
    open_->setEnabled(false);
    recent_menu_->setEnabled(false);
    sheet_->setCursor(Qt::BusyCursor);
    run->setCursor(Qt::ArrowCursor);
    run->SetStopping(true);
    return;
  }
  for (const auto& [w, enabled] : locked_controls_) w->setEnabled(enabled);
  locked_controls_.clear();
  EnablePlotButtons();
  open_->setEnabled(true);
  ShowRecentFiles();
  sheet_->unsetCursor();
  run->unsetCursor();
  run->SetStopping(false);
}

}  // namespace tavo
