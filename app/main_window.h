#pragma once
// The main window: the property sheet with its three pages, the log box and
// the progress bar under it, and the plot area on the right with its Copy
// and Save... buttons below it (window_layout.h places them; window_menus.h
// makes the menus). It owns the program-wide state of a session and
// dispatches every user action to the core's entry points; it computes
// nothing itself.
//
// Every analysis (the Run, the diversity analyses, the comparison) is a job
// (window_job.h: run_job.h, diversity_job.h, comparison_job.h) that one
// routine, Begin (window_runner.cpp), starts on the worker of job_thread.h,
// so the window stays live: it repaints, resizes, shows the log and the
// progress as they come. Begin owns what every job shares: the button that
// started the job turns into Stop, every other control that could change
// the job's inputs, load a file, start another job or write to the log it
// is writing is disabled, the progress bar counts the job's units of work,
// a close asks first naming the job, and the job's report runs back here
// once it ended.
//
// Threads: while a job works, the worker alone touches what the job took
// (the Run: the window's state, window_state.h: the data set, the log, what
// the last Run left; the others: their copies); this thread touches only
// the widgets. What the worker reports (log lines, progress) is relayed to
// this thread by queued calls; where it needs this thread's answer (the
// confirmation box) or shows its tables (results after each output file)
// it waits for this thread, so the tables are never read while written.
// Every other command runs to completion on this thread.

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/graphing_commands.h"
#include "app/job_thread.h"
#include "app/run_job.h"
#include "app/window_job.h"
#include "app/window_layout.h"
#include "app/window_state.h"
#include "plot/plot_kind.h"

class QAction;
class QMenu;
class QSettings;
class QFileDialog;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace tavo {

class ActionsPage;
class AdvancedPage;
class GraphingPage;
class LogBox;
class PlotWindow;
class RunStopButton;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // "&Load Input File...": the open-file dialog, then LoadFile.
  void LoadInputFile();
  // The load of a chosen file, as the button does once the dialog returns
  // (also `tavo FILE`).
  bool LoadFile(const QString& path);
  // The Run button: starts a Run.
  void StartRun();
  // Stop, on the button that started the working job: asks it to stop
  // after its unit of work (run, sample, replicate...) in progress.
  void StopWork();
  // Which job works, from its start until its report begins.
  bool Working() const { return working_.has_value(); }
  bool RunWorking() const { return working_ == JobKind::kRun; }
  // The Graphing page's commands.
  void DisplayResults();
  void ToggleLegend(bool shown);
  void ShowRawSad();
  void ShowShuffledSad();
  void ShowJaccardDisplay(bool incidence);
  // "Plot Diversity": the analysis of the loaded data set, its summary in
  // the log, its tables and its picture.
  void PlotDiversity();
  bool DiversityWorking() const { return working_ == JobKind::kDiversity; }
  // "Compare": the comparison of the samples or the metadata groups, its
  // summary in the log, its files and its heat map (app/compare_entry.h).
  void PlotComparison();
  bool ComparisonWorking() const { return working_ == JobKind::kComparison; }
  void ShowAbout();
  // Remembers the pages' values, the last folder and the recent files in
  // store from now on, and shows what it remembered from before.
  void RememberIn(std::unique_ptr<QSettings> store);
  QStringList RecentFiles() const { return recent_files_; }
  QAction* OpenAction() const { return open_; }
  QMenu* RecentMenu() const { return recent_menu_; }

  // The open-file dialog of LoadInputFile, configured but not shown.
  std::unique_ptr<QFileDialog> MakeOpenDialog();
  // Where the open-file dialog opens: the last loaded file's directory, else
  // the user's home directory.
  QString InitialDirectory() const;

  ActionsPage* Actions() const { return actions_; }
  AdvancedPage* Advanced() const { return advanced_; }
  GraphingPage* Graphing() const { return graphing_; }
  QTabWidget* Sheet() const { return sheet_; }
  LogBox* LogView() const { return log_box_; }
  QProgressBar* Progress() const { return progress_; }
  PlotWindow* PlotArea() const { return plot_; }
  PlotKind ShownPlot() const { return plot_kind_; }
  QWidget* ClientArea() const { return client_; }
  QPushButton* CopyButton() const { return copy_; }
  QPushButton* SaveButton() const { return save_; }
  QAction* QuitAction() const { return quit_; }
  // What the window keeps; it belongs to the worker while a job works.
  const DataSet& Data() const { return state_.Data(); }
  const RunSettings& Settings() const { return state_.settings; }
  LoadState State() const { return state_.State(); }
  const MessageLog& Messages() const { return state_.log; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Marks the window busy for the life of one command. Commands started
  // from inside another (a display at the end of a Run) join the outer one;
  // a close asked for meanwhile follows the outer one.
  class Command {
   public:
    explicit Command(MainWindow& window);
    ~Command();

   private:
    MainWindow& window_;
    bool outer_;
  };

  void BuildClientArea();
  void BuildSheet();
  void BuildMenu();
  void ConnectPages();
  WindowLayout Layout() const;
  bool LoadChosenFile(const QString& path);
  // The message box of a failed load: the file, and the reasons the log
  // holds from its line firstLine on.
  void ShowLoadFailure(const QString& path, std::size_t firstLine);
  // Detaches the Diversity group's metadata file when it no longer fits the
  // loaded survey (the log says so, and why).
  void CheckMetadataFits();
  void ClearShownResults();
  void ReadMetadataColumns(const QString& path);
  // Whether a survey is loaded; if not, the log says why the job (refused
  // names it) cannot start.
  bool LoadedFor(const char* refused);

  // The job runner: starts job, from the button of its kind; its report
  // runs once it ended.
  void Begin(WindowJob job);
  void Finish(JobKind kind, const WindowJob::Report& report);
  RunStopButton* ButtonOf(JobKind kind) const;
  // Disables what the worker's task could be disturbed by; the button that
  // started the task stays, as Stop.
  void LockControls(bool locked, RunStopButton* run);
  void ShowProgress(const tavo::Progress& progress);
  // The one observer of every job, called on the worker.
  Observer WorkerObserver();
  RunHooks RunHooksOnThisThread();
  JobScreen Screen();

  void ShowRunResults();
  // The window's plot for the Graphing page's commands.
  PlotTarget Target();
  void EnablePlotButtons();
  void NoteLoadedFile(const QString& path);
  void ShowRecentFiles();
  void SaveMemory();
  void CopyPlot();
  void SavePlot();

  // The data set and its load state, the log, the settings and seed, what
  // the last Run left; cleared when the window is destroyed.
  WindowState state_;
  QString last_loaded_dir_;
  // The Runs started in this session; the tag of the last Run's results
  // (its number and seed, its file with separate output files), which
  // overlaid legends name; and the tag of the results the plot shows.
  int runs_started_ = 0;
  std::string run_tag_;
  std::string results_tag_;
  std::string shown_tag_;

  // Widgets.
  QWidget* client_ = nullptr;
  QTabWidget* sheet_ = nullptr;
  ActionsPage* actions_ = nullptr;
  AdvancedPage* advanced_ = nullptr;
  GraphingPage* graphing_ = nullptr;
  LogBox* log_box_ = nullptr;
  QProgressBar* progress_ = nullptr;
  PlotWindow* plot_ = nullptr;
  PlotKind plot_kind_ = kPlotNothing;
  QPushButton* copy_ = nullptr;
  QPushButton* save_ = nullptr;
  QAction* quit_ = nullptr;
  QAction* open_ = nullptr;
  QMenu* recent_menu_ = nullptr;

  // Where the window remembers between sessions (none: nothing is kept),
  // and the recent files, newest first.
  std::unique_ptr<QSettings> memory_;
  QStringList recent_files_;

  // The worker, with its stop request and its progress; the job working on
  // it; and the controls the job disabled with their earlier states.
  JobThread job_;
  std::optional<JobKind> working_;
  std::vector<std::pair<QWidget*, bool>> locked_controls_;

  // One command at a time: set while a command works; a close asked for
  // meanwhile is carried out when it ends.
  bool busy_ = false;
  bool close_pending_ = false;
};

}  // namespace tavo
