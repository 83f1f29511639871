#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <algorithm>

#include "app/about_box.h"
#include "app/actions_page.h"
#include "app/advanced_page.h"
#include "app/comparison_job.h"
#include "app/control_tips.h"
#include "app/diversity_group.h"
#include "app/diversity_job.h"
#include "app/field_exchange.h"
#include "app/graphing_page.h"
#include "app/log_box.h"
#include "app/metadata_diversity.h"
#include "app/page_values.h"
#include "app/program_icon.h"
#include "app/window_memory.h"
#include "app/window_menus.h"
#include "plot/plot_window.h"
#include "plot/results_display.h"
#include "tavo/load.h"
#include "tavo/settings.h"

namespace tavo {
namespace {

// What the window's frame may take above the client area and the menu.
constexpr int kTitleBarAllowance = 48;

constexpr const char* kEmptyPlotHint = "Load a survey to see its curves here";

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

MainWindow::Command::Command(MainWindow& window) : window_(window), outer_(!window.busy_) {
  window_.busy_ = true;
}

MainWindow::Command::~Command() {
  if (!outer_) return;
  window_.busy_ = false;
  window_.EnablePlotButtons();
  if (window_.close_pending_ && !window_.Working()) {
    QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
  }
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      job_(this, [this](const tavo::Progress& progress) { ShowProgress(progress); }) {
  setWindowTitle(QStringLiteral("tavo"));
  setWindowIcon(ProgramIcon());
  BuildClientArea();
  BuildMenu();
  ConnectPages();
  state_.log.SetListener([this](const std::string& piece) { log_box_->Append(piece); });
  client_->setMinimumSize(Layout().MinimumClientSize());
  const int menu = menuBar()->sizeHint().height();
  const int screen_room = screen()->availableGeometry().height() - menu - kTitleBarAllowance;
  const QSize initial = Layout().InitialClientSize(screen_room);
  resize(initial.width(), initial.height() + menu);
}

// A job still working is stopped, and waited for on this thread, whose
// queued calls it may be waiting on.
MainWindow::~MainWindow() {
  if (Working()) {
    job_.RequestStop();
    while (Working()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  state_.log.SetListener({});
  state_.Clear();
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

WindowLayout MainWindow::Layout() const {
  return WindowLayout({client_, sheet_, log_box_, progress_, plot_, copy_, save_});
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

void MainWindow::BuildMenu() {
  const WindowMenus menus = BuildMenus(*menuBar());
  open_ = menus.open;
  recent_menu_ = menus.recent;
  quit_ = menus.quit;
  connect(open_, &QAction::triggered, this, &MainWindow::LoadInputFile);
  connect(quit_, &QAction::triggered, this, &QWidget::close);
  connect(menus.about, &QAction::triggered, this, &MainWindow::ShowAbout);
  // The shortcuts work also where the menu bar is not the window's.
  addAction(open_);
  addAction(quit_);
  ShowRecentFiles();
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

std::unique_ptr<QFileDialog> MainWindow::MakeOpenDialog() {
  return tavo::MakeOpenDialog(this, InitialDirectory());
}

QString MainWindow::InitialDirectory() const {
  if (!last_loaded_dir_.isEmpty() && QFileInfo(last_loaded_dir_).isDir()) return last_loaded_dir_;
  return QDir::homePath();
}

void MainWindow::LoadInputFile() {
  if (Working()) return;
  Command command(*this);
  LogPrintf(state_.log, "%s", kLoadingInputFile);
  const std::unique_ptr<QFileDialog> dialog = MakeOpenDialog();
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
    LogPrintf(state_.log, "%s", kInputFileLoadCancelled);
    return;
  }
  LoadChosenFile(dialog->selectedFiles().front());
}

bool MainWindow::LoadFile(const QString& path) {
  if (Working()) return false;
  Command command(*this);
  LogPrintf(state_.log, "%s", kLoadingInputFile);
  return LoadChosenFile(path);
}

// Only a load that succeeds replaces the survey and what was shown of it; a
// failed one leaves both, and says why in a box naming the file as well as
// in the log.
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
  const std::size_t firstLine = state_.log.Lines().size();
  const std::optional<DataSetFigures> figures =
      state_.Load(path.toStdString(), {state_.settings.SaveOtherFiles, tableOptions});
  if (!figures) {
    ShowLoadFailure(path, firstLine);
    return false;
  }
  actions_->SetStatus(LoadedLabel(*figures));
  ClearShownResults();
  NoteLoadedFile(path);
  setWindowTitle(QStringLiteral("%1 \u2014 tavo").arg(QFileInfo(path).fileName()));
  CheckMetadataFits();
  return true;
}

// The box holds the load's own reasons, not the lines logged before it.
void MainWindow::ShowLoadFailure(const QString& path, std::size_t firstLine) {
  const std::vector<std::string>& lines = state_.log.Lines();
  MessageLog reasons;
  for (std::size_t i = firstLine; i < lines.size(); ++i) reasons.Append(lines[i] + '\n');
  const QString why = QString::fromStdString(LoadFailureText(reasons));
  QMessageBox::warning(
      this, QStringLiteral("tavo"),
      QStringLiteral("Can't load %1\n\n%2").arg(QDir::toNativeSeparators(path), why));
}

// A metadata file read for the survey before may not fit this one: the
// next analysis would then fail on every sample it lacks.
void MainWindow::CheckMetadataFits() {
  DiversityGroup& group = *graphing_->Diversity();
  const std::string path = group.MetadataBox()->text().trimmed().toStdString();
  if (path.empty() || MetadataFits(state_.Data(), path, state_.log)) return;
  group.DetachMetadata();
}

void MainWindow::NoteLoadedFile(const QString& path) {
  last_loaded_dir_ = QFileInfo(path).absolutePath();
  recent_files_ = WithRecentFile(recent_files_, QFileInfo(path).absoluteFilePath());
  ShowRecentFiles();
  SaveMemory();
}

void MainWindow::ShowRecentFiles() {
  tavo::ShowRecentFiles(*recent_menu_, recent_files_,
                        [this](const QString& path) { LoadFile(path); });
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

// The pages' values are exchanged only when a data set is loaded: without
// one, the Run refuses before it looks at them (and needs no thread), and
// changes no page: a refusal never costs the user a setting.
void MainWindow::StartRun() {
  if (Working()) return;
  Command command(*this);
  if (state_.State() < LoadState::kLoaded) {
    RefuseRunBeforeLoad(state_);
    return;
  }
  // Every box of both pages is checked before anything starts, and all
  // their problems are named in one message box; the empty output name
  // also leaves its line in the log, as tavo-cli's refusal does.
  ActionsPageValues actions;
  AdvancedPageValues advanced;
  FieldExchange exchange;
  actions_->Exchange(actions, exchange);
  advanced_->Exchange(advanced, exchange);
  if (actions.OutputName.empty())
    LogProblem({Setting::kOutputName, SettingRule::kOutputNameEmpty}, state_.log);
  if (!exchange.Report(this)) return;
  SaveMemory();
  run_tag_ = QStringLiteral("#%1, seed %2")
                 .arg(++runs_started_)
                 .arg(QString::fromStdString(actions.SeedText).trimmed())
                 .toStdString();
  Begin(RunJob(state_, actions, advanced, run_tag_, RunHooksOnThisThread()));
}

// The hooks wait for this thread: the box is answered, and the tables are
// drawn while the Run holds still.
RunHooks MainWindow::RunHooksOnThisThread() {
  RunHooks hooks;
  hooks.confirm = [this] {
    bool confirmed = false;
    job_.Ask([this, &confirmed] {
      confirmed = QMessageBox::question(this, QStringLiteral("tavo"),
                                        QString::fromLatin1(kShuffleOnlyPooledConfirmation),
                                        QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    });
    return confirmed;
  };
  hooks.fileReported = [this](const std::string& tag, const RunStatistics& statistics) {
    job_.Ask([this, tag, &statistics] {
      state_.stats = statistics;
      log_box_->ShowPending();
      results_tag_ = tag;
      ShowRunResults();
    });
  };
  hooks.nextSeed = [this](const std::string& seed) {
    actions_->SetSeedText(QString::fromStdString(seed));
  };
  return hooks;
}

PlotTarget MainWindow::Target() { return {plot_->GetPlot(), plot_kind_, graphing_->Options()}; }

void MainWindow::ShowRunResults() {
  PlotRunResults(state_, Target(), results_tag_, shown_tag_);
  if (plot_kind_ == kPlotResults) shown_tag_ = results_tag_;
}

void MainWindow::DisplayResults() {
  Command command(*this);
  OnDisplayResults(state_, Target(), results_tag_, shown_tag_);
  if (plot_kind_ == kPlotResults) shown_tag_ = results_tag_;
}

void MainWindow::ToggleLegend(bool) {
  Command command(*this);
  ShowLegendAsChosen(plot_->GetPlot(), graphing_->Options());
}

void MainWindow::ShowRawSad() {
  Command command(*this);
  OnRawSad(state_, Target());
}

void MainWindow::ShowShuffledSad() {
  Command command(*this);
  OnShuffledSad(state_, Target());
}

void MainWindow::ShowJaccardDisplay(bool incidence) {
  Command command(*this);
  OnJaccard(incidence, state_, Target());
}

bool MainWindow::LoadedFor(const char* refused) {
  if (state_.State() >= LoadState::kLoaded) return true;
  LogPrintf(state_.log, "%s\n", refused);
  LogPrintf(state_.log, "Must load input data first\n");
  return false;
}

// The checks and the copies happen here, on this thread; a failing one
// leaves its reason in the log (or its box, for an entry) and nothing else.
void MainWindow::PlotDiversity() {
  if (Working()) return;
  Command command(*this);
  if (!LoadedFor("Can't compute diversity.")) return;
  DiversityPageValues page;
  ActionsPageValues actions;
  if (!(graphing_->Diversity()->TakeValues(page) && actions_->TakeValues(actions))) return;
  const std::optional<std::uint32_t> seed = ReadSeedText(actions.SeedText, state_.log);
  if (!seed) return;
  std::optional<WindowJob> job =
      DiversityWindowJob(state_.Data(), page, *seed, actions.OutputName, Screen());
  if (job) Begin(std::move(*job));
}

void MainWindow::ReadMetadataColumns(const QString& path) {
  Command command(*this);
  const auto columns = MetadataColumnsOf(path.toStdString(), state_.log);
  graphing_->Diversity()->SetColumns(columns.value_or(std::vector<std::string>{}));
}

// As PlotDiversity: checks and copies here, a refusal only in the log.
void MainWindow::PlotComparison() {
  if (Working()) return;
  Command command(*this);
  if (!LoadedFor("Can't compare the samples.")) return;
  ComparePageValues page;
  ActionsPageValues actions;
  if (!(graphing_->Diversity()->TakeCompareValues(page) && actions_->TakeValues(actions))) return;
  const std::optional<std::uint32_t> seed = ReadSeedText(actions.SeedText, state_.log);
  if (!seed) return;
  std::optional<WindowJob> job =
      ComparisonJob(state_.Data(), page, *seed, actions.OutputName, Screen());
  if (job) Begin(std::move(*job));
}

void MainWindow::ShowAbout() {
  AboutBox about(this);
  about.exec();
}

void MainWindow::CopyPlot() {
  Command command(*this);
  if (!plot_->CopyToClipboard()) return;
  const QSize size = plot_->GetPlot().Image().size();
  LogPrintf(state_.log, "Copied the plot (%d x %d pixels) to the clipboard.\n", size.width(),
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
  if (plot_->SaveToFile(path.toStdString(), state_.log))
    LogPrintf(state_.log, "Saved the plot to %s\n", path.toStdString().c_str());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) Layout().Place();
  return QMainWindow::eventFilter(watched, event);
}

// A close during a job asks first, naming it; the window closes once the
// job has stopped after its unit of work in progress.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (Working()) {
    event->ignore();
    if (close_pending_) return;
    const auto answer =
        QMessageBox::question(this, QStringLiteral("tavo"), CloseQuestion(*working_),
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
