#include "app/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTreeView>
#include <algorithm>

#include "app/about_box.h"
#include "app/actions_page.h"
#include "app/advanced_page.h"
#include "app/control_tips.h"
#include "app/dialog_units.h"
#include "app/diversity_job.h"
#include "app/field_exchange.h"
#include "app/graphing_commands.h"
#include "app/graphing_page.h"
#include "app/log_box.h"
#include "app/page_values.h"
#include "app/program_icon.h"
#include "app/run_job.h"
#include "app/window_memory.h"
#include "plot/diversity_display.h"
#include "plot/plot_window.h"
#include "plot/results_display.h"
#include "tavo/diversity.h"
#include "tavo/load.h"
#include "tavo/run.h"
#include "tavo/settings.h"

namespace tavo {
namespace {

// A page taller than the other pages: where the window is too short to
// show it whole it scrolls, instead of making the window's least height
// more than a laptop screen; the sheet grows to show it whole where the
// window has the room (LayOutClient). Its width always keeps room for the
// scroll bar, so that nothing moves sideways when the bar comes.
class ScrollingPage : public QScrollArea {
 public:
  explicit ScrollingPage(QWidget* page) {
    setWidget(page);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  QSize sizeHint() const override { return widget()->sizeHint() + QSize(BarWidth(), 0); }
  QSize minimumSizeHint() const override {
    return QSize(widget()->minimumSizeHint().width() + BarWidth(), 0);
  }

 private:
  int BarWidth() const { return verticalScrollBar()->sizeHint().width(); }
};

// What the progress bar shows, kept while a diversity job reads its input:
// a job refused before it begins leaves the bar as it was.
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

bool RefusedBeforeItBegan(const DiversityJob& job, const DiversityOutcome& outcome) {
  return LeadsOnceAccepted(job) && outcome.status != DiversityStatus::kOk &&
         outcome.status != DiversityStatus::kStopped;
}

// The window's client area and the left column's elements, in dialog units.
constexpr int kClientWidth = 524;
constexpr int kClientHeight = 350;
// Pixels kept free right of the plot, between the plot and its buttons, and
// below the buttons.
constexpr int kPlotRightGap = 10;
constexpr int kButtonGap = 4;
constexpr int kBottomGap = 6;
// What the window's frame may take above the client area and the menu.
constexpr int kTitleBarAllowance = 48;
// Below this the plot has no room for its labels and a legend.
constexpr int kMinPlotWidth = 260;
constexpr int kMinPlotHeight = 220;
// The log's longest lines, in characters of its fixed-pitch font: the
// widest table of the diversity summary (121), its margins and scroll bar.
constexpr int kLogColumns = 128;

constexpr const char* kEmptyPlotHint = "Load a survey to see its curves here";

// The dialog opens on every file the program reads: on "*.prn" alone the
// community tables were hidden. "All Files" comes last.
const QStringList& InputFileFilters() {
  static const QStringList filters = {
      QStringLiteral("All supported files (*.prn *.vec *.csv *.tsv *.txt *.biom *.qza)"),
      QStringLiteral("Community Tables (*.csv *.tsv *.txt)"),
      QStringLiteral("Microbiome Tables (*.biom *.qza)"),
      QStringLiteral("Species x Quadrat Matrix Files (*.prn)"),
      QStringLiteral("Vector of Quadrat Sizes and Species Abundances (*.vec)"),
      QStringLiteral("All Files (*.*)")};
  return filters;
}

// The Actions page's status line of a loaded data set: its name, then its
// size on a second line.
QString LoadedLabel(const DataSetFigures& f) {
  return QStringLiteral("Loaded: %1\n%2 samples   %3 spp   %4 inds")
      .arg(QString::fromStdString(f.fileName))
      .arg(f.samples)
      .arg(f.species)
      .arg(f.individuals);
}

}  // namespace

// Marks the window busy for the life of one command. Commands started from
// inside another (a display at the end of a Run) join the outer one.
class MainWindow::Command {
 public:
  explicit Command(MainWindow& window) : window_(window), outer_(!window.busy_) {
    window_.busy_ = true;
  }
  ~Command() {
    if (!outer_) return;
    window_.busy_ = false;
    window_.EnablePlotButtons();
    if (window_.close_pending_ && !window_.Working()) {
      QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
    }
  }

 private:
  MainWindow& window_;
  bool outer_;
};

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), job_(this, [this](int position) { progress_->setValue(position); }) {
  setWindowTitle(QStringLiteral("tavo"));
  setWindowIcon(ProgramIcon());
  BuildClientArea();
  BuildMenu();
  ConnectPages();
  session_.log.SetListener([this](const std::string& piece) { log_box_->Append(piece); });
  SetMinimumClientSize();
  const DialogUnits du(font());
  QSize initial = QSize(du.X(kClientWidth), du.Y(kClientHeight)).expandedTo(client_->minimumSize());
  // Tall enough to show every page whole, where the screen has the room.
  const int menu = menuBar()->sizeHint().height();
  const int screen_room = screen()->availableGeometry().height() - menu - kTitleBarAllowance;
  initial.setHeight(std::max(initial.height(),
                             std::min(screen_room, LeftColumnHeight(sheet_->sizeHint().height()))));
  resize(initial.width(), initial.height() + menu);
}

// A Run still working is stopped, and waited for on this thread, whose
// queued calls it may be waiting on.
MainWindow::~MainWindow() {
  if (Working()) {
    job_.RequestStop();
    while (Working()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  session_.log.SetListener({});
  session_.Clear();
}

void MainWindow::BuildClientArea() {
  client_ = new QWidget;
  client_->installEventFilter(this);
  setCentralWidget(client_);
  BuildSheet();

  log_box_ = new LogBox(client_);
  progress_ = new QProgressBar(client_);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);

  plot_ = new PlotWindow(client_);
  plot_->GetPlot().ClearSeries();
  plot_->GetPlot().SetEmptyHint(kEmptyPlotHint);

  copy_ = new QPushButton(QStringLiteral("Copy"), client_);
  copy_->setToolTip(QStringLiteral("Copy the plot to the clipboard"));
  save_ = new QPushButton(QStringLiteral("Save\u2026"), client_);
  save_->setToolTip(QStringLiteral("Save the plot as a PNG image or a PDF file"));
  connect(copy_, &QPushButton::clicked, this, &MainWindow::CopyPlot);
  connect(save_, &QPushButton::clicked, this, &MainWindow::SavePlot);
  EnablePlotButtons();
}

// Copy and Save... have nothing to give before a picture is drawn, nor
// while a task works.
void MainWindow::EnablePlotButtons() {
  const bool picture = plot_kind_ != kPlotNothing && !Working();
  copy_->setEnabled(picture);
  save_->setEnabled(picture);
}

void MainWindow::BuildSheet() {
  sheet_ = new QTabWidget(client_);
  actions_ = new ActionsPage;
  advanced_ = new AdvancedPage;
  graphing_ = new GraphingPage;
  sheet_->addTab(actions_, QStringLiteral("Actions"));
  sheet_->addTab(advanced_, QStringLiteral("Advanced Options"));
  sheet_->addTab(new ScrollingPage(graphing_), QStringLiteral("Graphing"));
  sheet_->setCurrentWidget(actions_);
  ApplyControlTips(*sheet_);
}

// Linux desktops offer no system menu that a program may extend, so Quit and
// About live in menus of the window; the program ends by the close button
// or Ctrl+Q, never by Escape or Enter.
void MainWindow::BuildMenu() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  open_ = file->addAction(QStringLiteral("&Open\u2026"));
  open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  open_->setToolTip(QStringLiteral("Load a survey: a matrix, vector or community table file"));
  connect(open_, &QAction::triggered, this, &MainWindow::LoadInputFile);
  addAction(open_);
  recent_menu_ = file->addMenu(QStringLiteral("Open &Recent"));
  ShowRecentFiles();
  file->addSeparator();
  quit_ = file->addAction(QStringLiteral("&Quit"));
  // Spelled out: the standard Quit key is Ctrl+Q on Linux desktops, but
  // platforms without a desktop theme (Xvfb, offscreen) bind none.
  quit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  quit_->setMenuRole(QAction::QuitRole);
  connect(quit_, &QAction::triggered, this, &QWidget::close);
  addAction(quit_);  // the shortcut works also where the menu bar is not the window's
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  QAction* about = help->addAction(QStringLiteral("&About tavo..."));
  about->setMenuRole(QAction::AboutRole);
  connect(about, &QAction::triggered, this, &MainWindow::ShowAbout);
}

void MainWindow::ConnectPages() {
  connect(actions_, &ActionsPage::LoadRequested, this, &MainWindow::LoadInputFile);
  connect(actions_, &ActionsPage::RunRequested, this, &MainWindow::StartRun);
  connect(actions_, &ActionsPage::StopRequested, this, &MainWindow::StopWork);
  connect(graphing_->Diversity(), &DiversityGroup::StopRequested, this, &MainWindow::StopWork);
  connect(graphing_, &GraphingPage::ResultsRequested, this, &MainWindow::DisplayResults);
  connect(graphing_, &GraphingPage::LegendToggled, this, &MainWindow::ToggleLegend);
  connect(graphing_, &GraphingPage::LegendOutsideToggled, this, [this](bool outside) {
    plot_->GetPlot().SetLegendOutside(outside);
    plot_->GetPlot().Redraw();
  });
  connect(graphing_, &GraphingPage::ThemeChanged, this, [this](PlotTheme theme) {
    plot_->GetPlot().SetTheme(theme);
    plot_->GetPlot().Redraw();
  });
  connect(graphing_, &GraphingPage::RawSadRequested, this, &MainWindow::ShowRawSad);
  connect(graphing_, &GraphingPage::ShuffledSadRequested, this, &MainWindow::ShowShuffledSad);
  connect(graphing_, &GraphingPage::JaccardRequested, this, &MainWindow::ShowJaccardDisplay);
  connect(graphing_->Diversity(), &DiversityGroup::DiversityRequested, this,
          &MainWindow::PlotDiversity);
  connect(graphing_->Diversity(), &DiversityGroup::CompareRequested, this,
          &MainWindow::PlotComparison);
  connect(graphing_->Diversity(), &DiversityGroup::MetadataChosen, this,
          &MainWindow::ReadMetadataColumns);
}

QSize MainWindow::MinimumSheetSize() const {
  return DialogUnits(font()).Rect(7, 7, 180, 237).size().expandedTo(sheet_->minimumSizeHint());
}

int MainWindow::LeftColumnHeight(int sheet_height) const {
  const DialogUnits du(font());
  return du.Y(7) + sheet_height + du.Y(12) + du.Y(87) + du.Y(7);
}

// Small enough for a laptop screen, large enough that no page is cut off (the
// Graphing page scrolls) and the plot keeps room for its labels, its legend
// and the buttons below it.
void MainWindow::SetMinimumClientSize() {
  const DialogUnits du(font());
  const QSize sheet = MinimumSheetSize();
  const int buttons = std::max(copy_->sizeHint().height(), save_->sizeHint().height());
  const int left_column = LeftColumnHeight(sheet.height());
  const int right_column = du.Y(7) + kMinPlotHeight + kButtonGap + buttons + kBottomGap;
  const int width = du.X(7) + sheet.width() + du.X(17) + kMinPlotWidth + kPlotRightGap;
  client_->setMinimumSize(width, std::max(left_column, right_column));
}

// The left column's width: its least, and half of what the window has beyond
// its described width, so that a log of wide tables (the diversity
// summaries) shows a row on one line in a wide window; never more than the
// log's longest lines need, the plot taking the rest.
int MainWindow::LeftColumnWidth(int least) const {
  const DialogUnits du(font());
  const int gained = std::max(0, client_->width() - du.X(kClientWidth));
  const int widest =
      log_box_->fontMetrics().horizontalAdvance(QString(kLogColumns, QLatin1Char('0')));
  return std::max(least, std::min(least + gained / 2, widest));
}

// The left column keeps its place: the sheet at least at its described size
// and never smaller than its pages need, taller where the window has room
// until the Graphing page shows whole, the log and the progress bar below
// it taking what height is left; the column shares the width the window
// gains with the plot. The plot takes all other room, its Copy and Save...
// buttons centred below it at every size.
void MainWindow::LayOutClient() {
  const DialogUnits du(font());
  QSize sheet = MinimumSheetSize();
  const int room = client_->height() - (LeftColumnHeight(sheet.height()) - sheet.height());
  sheet.setHeight(std::max(sheet.height(), std::min(room, sheet_->sizeHint().height())));
  sheet.setWidth(LeftColumnWidth(sheet.width()));
  sheet_->setGeometry(QRect(QPoint(du.X(7), du.Y(7)), sheet));

  // The progress bar lies under the log, wide enough for its text.
  const int log_top = sheet_->geometry().bottom() + 1 + du.Y(12);
  const int column_height = std::max(du.Y(87), client_->height() - du.Y(7) - log_top);
  const int bar_height = progress_->sizeHint().height();
  const int log_height = column_height - du.Y(2) - bar_height;
  log_box_->setGeometry(du.X(7), log_top, sheet.width(), log_height);
  progress_->setGeometry(du.X(7), log_top + log_height + du.Y(2), sheet.width(), bar_height);

  const QSize copy = copy_->sizeHint(), save = save_->sizeHint();
  const int buttons = std::max(copy.height(), save.height());
  const int plot_left = sheet_->geometry().right() + 1 + du.X(17);
  const int plot_top = du.Y(7);
  const int plot_bottom = client_->height() - kBottomGap - buttons - kButtonGap;
  plot_->setGeometry(plot_left, plot_top, std::max(0, client_->width() - kPlotRightGap - plot_left),
                     std::max(0, plot_bottom - plot_top));

  const int row_width = copy.width() + du.X(4) + save.width();
  const int row_left = plot_->geometry().center().x() - row_width / 2;
  const int row_top = plot_bottom + kButtonGap;
  copy_->setGeometry(row_left, row_top, copy.width(), buttons);
  save_->setGeometry(row_left + copy.width() + du.X(4), row_top, save.width(), buttons);
}

std::unique_ptr<QFileDialog> MainWindow::MakeOpenDialog() {
  auto dialog = std::make_unique<QFileDialog>(this, QStringLiteral("Open"), InitialDirectory());
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilters(InputFileFilters());
  dialog->selectNameFilter(InputFileFilters().front());
  // Qt's own dialog (where the desktop offers none) opened with its name
  // column cut short: the names get the room, the other columns their text.
  dialog->setViewMode(QFileDialog::Detail);
  const DialogUnits du(font());
  dialog->resize(dialog->sizeHint().expandedTo(QSize(du.X(400), du.Y(240))));
  if (auto* view = dialog->findChild<QTreeView*>()) {
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  return dialog;
}

QString MainWindow::InitialDirectory() const {
  if (!last_loaded_dir_.isEmpty() && QFileInfo(last_loaded_dir_).isDir()) return last_loaded_dir_;
  return QDir::homePath();
}

void MainWindow::LoadInputFile() {
  if (Working()) return;
  Command command(*this);
  LogPrintf(session_.log, "%s", kLoadingInputFile);
  const std::unique_ptr<QFileDialog> dialog = MakeOpenDialog();
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
    LogPrintf(session_.log, "%s", kInputFileLoadCancelled);
    return;
  }
  LoadChosenFile(dialog->selectedFiles().front());
}

bool MainWindow::LoadFile(const QString& path) {
  if (Working()) return false;
  Command command(*this);
  LogPrintf(session_.log, "%s", kLoadingInputFile);
  return LoadChosenFile(path);
}

// A load clears the data set it replaces, loaded or not: nothing of the old
// one stays on the screen either.
bool MainWindow::LoadChosenFile(const QString& path) {
  TableOptions tableOptions;
  tableOptions.naAsZeroAsk = kNaAsZeroInWindow;
  tableOptions.askSpeciesInRows = [this] {
    return QMessageBox::question(this, QStringLiteral("tavo"),
                                 QStringLiteral("The table has more rows than columns, and its "
                                                "first column holds names.\nAre the rows species "
                                                "(and the columns samples)?"),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  const std::optional<DataSetFigures> figures =
      session_.Load(path.toStdString(), {session_.settings.SaveOtherFiles, tableOptions});
  actions_->SetStatus(figures ? LoadedLabel(*figures) : QString());
  ClearShownResults();
  if (figures) {
    NoteLoadedFile(path);
    setWindowTitle(QStringLiteral("%1 \u2014 tavo").arg(QFileInfo(path).fileName()));
  } else {
    setWindowTitle(QStringLiteral("tavo"));
  }
  return figures.has_value();
}

void MainWindow::NoteLoadedFile(const QString& path) {
  last_loaded_dir_ = QFileInfo(path).absolutePath();
  recent_files_ = WithRecentFile(recent_files_, QFileInfo(path).absoluteFilePath());
  ShowRecentFiles();
  SaveMemory();
}

void MainWindow::ShowRecentFiles() {
  recent_menu_->clear();
  for (const QString& path : recent_files_) {
    QAction* item = recent_menu_->addAction(QFileInfo(path).fileName());
    item->setToolTip(path);
    connect(item, &QAction::triggered, this, [this, path] { LoadFile(path); });
  }
  recent_menu_->setEnabled(!recent_files_.isEmpty() && !Working());
}

void MainWindow::RememberIn(std::unique_ptr<QSettings> store) {
  memory_ = std::move(store);
  RestoreControls(*memory_, QStringLiteral("Actions"), *actions_);
  actions_->ApplyEnablingRules();
  RestoreControls(*memory_, QStringLiteral("AdvancedOptions"), *advanced_);
  last_loaded_dir_ = memory_->value(QStringLiteral("lastFolder")).toString();
  recent_files_ = memory_->value(QStringLiteral("recentFiles")).toStringList();
  ShowRecentFiles();
}

void MainWindow::SaveMemory() {
  if (!memory_) return;
  SaveControls(*memory_, QStringLiteral("Actions"), *actions_);
  SaveControls(*memory_, QStringLiteral("AdvancedOptions"), *advanced_);
  memory_->setValue(QStringLiteral("lastFolder"), last_loaded_dir_);
  memory_->setValue(QStringLiteral("recentFiles"), recent_files_);
  memory_->sync();
}

void MainWindow::ClearShownResults() {
  plot_->GetPlot().Reset();
  plot_->GetPlot().SetEmptyHint(kEmptyPlotHint);
  plot_->GetPlot().Redraw();
  plot_kind_ = kPlotNothing;
  EnablePlotButtons();
  results_tag_.clear();
  shown_tag_.clear();
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);
}

// "run 120 of 500": the bar says what it counts.
void MainWindow::ShowProgressOf(const QString& unit, int total) {
  progress_->setRange(0, std::max(total, 1));
  progress_->setValue(0);
  progress_->setFormat(QStringLiteral("%1 %v of %m").arg(unit));
  progress_->setTextVisible(true);
}

// The pages' values are exchanged only when a data set is loaded: without
// one, the Run refuses before it looks at them (and needs no thread), and
// changes no page: a refusal never costs the user a setting.
void MainWindow::StartRun() {
  if (Working()) return;
  Command command(*this);
  ActionsPageValues actions;
  AdvancedPageValues advanced;
  if (session_.State() < LoadState::kLoaded) {
    WindowRun refused;
    refused.seedText = actions.SeedText;
    RunInWindow(session_, refused);
    return;
  }
  // Every box of both pages is checked before anything starts, and all
  // their problems are named in one message box; the empty output name
  // also leaves its line in the log, as tavo-cli's refusal does.
  FieldExchange exchange;
  actions_->Exchange(actions, exchange);
  advanced_->Exchange(advanced, exchange);
  if (actions.OutputName.empty())
    LogProblem({Setting::kOutputName, SettingRule::kOutputNameEmpty}, session_.log);
  if (!exchange.Report(this)) return;
  run_actions_ = actions;
  SaveMemory();
  BeginRun(advanced);
}

void MainWindow::StopWork() {
  if (Working()) job_.RequestStop();
}

void MainWindow::BeginRun(const AdvancedPageValues& advanced) {
  run_working_ = true;
  run_tag_ = QStringLiteral("#%1, seed %2")
                 .arg(++runs_started_)
                 .arg(QString::fromStdString(run_actions_.SeedText).trimmed())
                 .toStdString();
  LockControls(true, actions_->RunButton());
  // The worker gets copies of the pages' values and the observer; the
  // state it works on is left alone here until FinishRun.
  job_.Start([this, advanced, observer = MakeRunObserver()] {
    WindowRun run;
    run.requested = RequestedSettings(run_actions_, advanced, session_.settings);
    run.seedText = run_actions_.SeedText;
    run.confirm = [this] { return ConfirmOnThisThread(); };
    run.observer = observer;
    run.fileReported = [this](const BatchReport& report, const RunStatistics& statistics) {
      ShowFileResults(report, statistics);
    };
    const std::optional<std::uint32_t> nextSeed = RunInWindow(session_, run);
    return [this, nextSeed] { FinishRun(nextSeed); };
  });
}

void MainWindow::FinishRun(const std::optional<std::uint32_t>& nextSeed) {
  run_working_ = false;
  log_box_->ShowPending();
  // A stopped Run keeps the seed box as it was; a Run that failed after
  // writing some batches carries on from the last one written.
  if (nextSeed && !job_.StopRequested())
    actions_->SetSeedText(QString::fromStdString(SeedText(*nextSeed)));
  LockControls(false, actions_->RunButton());
  if (close_pending_) close();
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

// Called on the worker's thread; everything it does to widgets is queued to
// this one.
Observer MainWindow::MakeRunObserver() {
  Observer observer;
  observer.progressed = [this](const tavo::Progress& p) {
    const int done = static_cast<int>(p.done), total = static_cast<int>(p.total);
    if (done == 0)
      job_.Post([this, total] { ShowProgressOf(QStringLiteral("run"), total); });
    else
      job_.PostProgress(done);
  };
  observer.stopRequested = [this] { return job_.StopRequested(); };
  return observer;
}

// On the worker's thread, which waits while its tables are drawn here.
void MainWindow::ShowFileResults(const BatchReport& report, const RunStatistics& statistics) {
  std::string tag = run_tag_;
  if (session_.settings.SepOutfiles) tag += ", " + report.outName;
  job_.Ask([this, tag, &statistics] {
    session_.stats = statistics;
    log_box_->ShowPending();
    results_tag_ = tag;
    ShowRunResults();
  });
}

bool MainWindow::ConfirmOnThisThread() {
  bool confirmed = false;
  job_.Ask([this, &confirmed] {
    confirmed = QMessageBox::question(this, QStringLiteral("tavo"),
                                      QString::fromLatin1(kShuffleOnlyPooledConfirmation),
                                      QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
  });
  return confirmed;
}

PlotTarget MainWindow::Target() { return {plot_->GetPlot(), plot_kind_, graphing_->Options()}; }

void MainWindow::ShowRunResults() {
  PlotRunResults(session_, Target(), results_tag_, shown_tag_);
  if (plot_kind_ == kPlotResults) shown_tag_ = results_tag_;
}

void MainWindow::DisplayResults() {
  Command command(*this);
  OnDisplayResults(session_, Target(), results_tag_, shown_tag_);
  if (plot_kind_ == kPlotResults) shown_tag_ = results_tag_;
}

void MainWindow::ToggleLegend(bool) {
  Command command(*this);
  ShowLegendAsChosen(plot_->GetPlot(), graphing_->Options());
}

void MainWindow::ShowRawSad() {
  Command command(*this);
  OnRawSad(session_, Target());
}

void MainWindow::ShowShuffledSad() {
  Command command(*this);
  OnShuffledSad(session_, Target());
}

void MainWindow::ShowJaccardDisplay(bool incidence) {
  Command command(*this);
  OnJaccard(incidence, session_, Target());
}

// The checks and the copies happen here, on this thread; a failing one
// leaves its reason in the log (or its box, for an entry) and nothing else.
void MainWindow::PlotDiversity() {
  if (Working()) return;
  Command command(*this);
  if (session_.State() < LoadState::kLoaded) {
    LogPrintf(session_.log, "Can't compute diversity.\n");
    LogPrintf(session_.log, "Must load input data first\n");
    return;
  }
  DiversityPageValues page;
  ActionsPageValues actions;
  if (!(graphing_->Diversity()->TakeValues(page) && actions_->TakeValues(actions))) return;
  const std::optional<std::uint32_t> seed = ReadSeedText(actions.SeedText, session_.log);
  if (!seed) return;
  std::optional<DiversityJob> job =
      TakeDiversityJob(session_.Data(), page, *seed, actions.OutputName, session_.log);
  if (job) BeginDiversity(std::make_shared<const DiversityJob>(std::move(*job)));
}

// The worker owns the job, a copy of the data set; the Session is not
// touched until FinishDiversity. Its lines reach the log as they are
// written; the lead line and the bar wait for the job to accept its input.
void MainWindow::BeginDiversity(std::shared_ptr<const DiversityJob> job) {
  diversity_working_ = true;
  LockControls(true, graphing_->Diversity()->PlotButton());
  const BarState before = StateOf(*progress_);
  ShowProgressOf(ProgressUnit(*job), ProgressTotal(*job));
  if (!LeadsOnceAccepted(*job)) session_.log.Append(LeadLine(*job));
  job_.Start([this, job, before] {
    Observer observer;
    observer.logged = [this](const std::string& piece) {
      job_.Post([this, piece] { session_.log.Append(piece); });
    };
    observer.progressed = [this, job](const tavo::Progress& p) {
      if (p.done > 0) {
        job_.PostProgress(static_cast<int>(p.done));
      } else if (LeadsOnceAccepted(*job)) {
        job_.Post([this, job, total = static_cast<int>(p.total)] {
          ShowProgressOf(ProgressUnit(*job), total);
          session_.log.Append(LeadLine(*job));
        });
      }
    };
    observer.stopRequested = [this] { return job_.StopRequested(); };
    DiversityOutcome outcome = RunDiversityJob(*job, observer);
    return [this, job, outcome = std::move(outcome), before] {
      if (RefusedBeforeItBegan(*job, outcome)) Restore(*progress_, before);
      FinishDiversity(*job, outcome);
    };
  });
}

void MainWindow::FinishDiversity(const DiversityJob& job, const DiversityOutcome& outcome) {
  diversity_working_ = false;
  LockControls(false, graphing_->Diversity()->PlotButton());
  // A close asked for meanwhile follows this command.
  Command command(*this);
  ReportDiversityJob(job, outcome, Target(), session_.log);
}

void MainWindow::ReadMetadataColumns(const QString& path) {
  Command command(*this);
  const auto columns = MetadataColumnsOf(path.toStdString(), session_.log);
  graphing_->Diversity()->SetColumns(columns.value_or(std::vector<std::string>{}));
}

// As PlotDiversity: checks and copies here, a refusal only in the log.
void MainWindow::PlotComparison() {
  if (Working()) return;
  Command command(*this);
  if (session_.State() < LoadState::kLoaded) {
    LogPrintf(session_.log, "Can't compare the samples.\n");
    LogPrintf(session_.log, "Must load input data first\n");
    return;
  }
  ComparePageValues page;
  ActionsPageValues actions;
  if (!(graphing_->Diversity()->TakeCompareValues(page) && actions_->TakeValues(actions))) return;
  const std::optional<std::uint32_t> seed = ReadSeedText(actions.SeedText, session_.log);
  if (!seed) return;
  std::optional<CompareJob> job =
      TakeCompareJob(session_.Data(), page, *seed, actions.OutputName, session_.log);
  if (!job) return;
  if (page.metadataPath.empty())
    LogPrintf(session_.log, "Comparing the samples of %s...\n", session_.Data().InputPath.c_str());
  else
    LogPrintf(session_.log, "Comparing the groups of %s by %s...\n",
              session_.Data().InputPath.c_str(), page.groupColumn.c_str());
  diversity_working_ = true;
  LockControls(true, graphing_->Diversity()->CompareButton());
  ShowProgressOf(QStringLiteral("block"), 1);
  // The worker owns the job, a copy of the data set; the comparison seeds
  // its own generators, so the state is not touched until
  // FinishComparison. The bar counts the blocks of pairs, whose number the
  // first of them tells.
  job_.Start([this, job = std::move(*job)] {
    Observer observer;
    observer.progressed = [this, total = std::int64_t{0}](const tavo::Progress& p) mutable {
      if (p.total != total) {
        total = p.total;
        job_.Post(
            [this, total] { ShowProgressOf(QStringLiteral("block"), static_cast<int>(total)); });
      }
      job_.PostProgress(static_cast<int>(p.done));
    };
    observer.stopRequested = [this] { return job_.StopRequested(); };
    CompareOutcome outcome = CompareOf(job, observer);
    return [this, outcome = std::move(outcome), page = job.page, out = job.out] {
      FinishComparison(outcome, page, out);
    };
  });
}

void MainWindow::FinishComparison(const CompareOutcome& outcome, const ComparePageValues& page,
                                  const std::string& out) {
  diversity_working_ = false;
  LockControls(false, graphing_->Diversity()->CompareButton());
  Command command(*this);
  if (outcome.status == CompareStatus::kStopped) {
    LogPrintf(session_.log, "Stopped the comparison; no files written.\n");
    return;
  }
  if (!ReportComparison(outcome, out, session_.log)) return;
  ShowComparison(plot_->GetPlot(), plot_kind_, outcome, page);
  LogPrintf(session_.log, "Done comparing %s\n", session_.Data().InputPath.c_str());
}

void MainWindow::ShowAbout() {
  AboutBox about(this);
  about.exec();
}

void MainWindow::CopyPlot() {
  Command command(*this);
  if (!plot_->CopyToClipboard()) return;
  const QSize size = plot_->GetPlot().Image().size();
  LogPrintf(session_.log, "Copied the plot (%d x %d pixels) to the clipboard.\n", size.width(),
            size.height());
}

// The file type follows the chosen filter when the name has no extension.
void MainWindow::SavePlot() {
  Command command(*this);
  const QString png = QStringLiteral("PNG image (*.png)");
  const QString pdf = QStringLiteral("PDF document (*.pdf)");
  QString filter = png;
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Plot"), InitialDirectory(),
                                              png + QStringLiteral(";;") + pdf, &filter);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += filter == pdf ? ".pdf" : ".png";
  if (plot_->SaveToFile(path.toStdString(), session_.log))
    LogPrintf(session_.log, "Saved the plot to %s\n", path.toStdString().c_str());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) LayOutClient();
  return QMainWindow::eventFilter(watched, event);
}

// A close during a Run or a diversity analysis asks first; the window
// closes once the task has stopped after its run (sample, replicate) in
// progress.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (Working()) {
    event->ignore();
    if (close_pending_) return;
    const QString question =
        run_working_ ? QStringLiteral("A Run is working. Stop it and quit?")
                     : QStringLiteral("The diversity analysis is working. Stop it and quit?");
    const auto answer = QMessageBox::question(this, QStringLiteral("tavo"), question,
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes || !Working()) {
      if (answer == QMessageBox::Yes) close();
      return;
    }
    close_pending_ = true;
    job_.RequestStop();
    return;
  }
  if (busy_) {
    close_pending_ = true;
    event->ignore();
    return;
  }
  SaveMemory();
  event->accept();
}

}  // namespace tavo
