#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "app/about_box.h"
#include "app/actions_page.h"
#include "app/advanced_page.h"
#include "app/dialog_units.h"
#include "app/graphing_page.h"
#include "app/log_box.h"
#include "app/program_icon.h"
#include "core/input_file.h"
#include "core/page_values.h"
#include "core/validation.h"
#include "plot/jaccard_display.h"
#include "plot/plot_window.h"
#include "plot/results_display.h"
#include "plot/sad_display.h"
#include "runs/run_loop.h"
#include "runs/seed_text.h"

namespace tavo {
namespace {

// The window's client area and its elements, in dialog units.
constexpr int kClientWidth = 524;
constexpr int kClientHeight = 350;
// The plot area's bottom-right corner keeps this distance, in pixels, from
// the client area's edges when the window is resized.
constexpr int kPlotRightGap = 10;
constexpr int kPlotBottomGap = 17;
// Log lines and progress steps are painted at most this often during a
// command; painting after every one of thousands of lines would slow a Run.
constexpr qint64 kPaintIntervalMs = 20;

const QStringList& InputFileFilters() {
  static const QStringList filters = {
      QStringLiteral("Species x Quadrat Matrix Files (*.prn)"),
      QStringLiteral("Vector of Quadrat Sizes and Species Abundances (*.vec)"),
      QStringLiteral("All Files (*.*)"), QStringLiteral("Community Tables (*.csv *.tsv *.txt)")};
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
    if (window_.close_pending_) {
      QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
    }
  }

 private:
  MainWindow& window_;
  bool outer_;
};

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("tavo"));
  setWindowIcon(ProgramIcon());
  const DialogUnits du(font());
  BuildClientArea(du);
  BuildMenu();
  ConnectPages();
  session_.log.SetListener([this](std::size_t trimmed, const std::string& appended) {
    OnLogAppended(trimmed, appended);
  });
  resize(du.X(kClientWidth), du.Y(kClientHeight) + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow() {
  session_.log.SetListener({});
  session_.Clear();
}

void MainWindow::BuildClientArea(const DialogUnits& du) {
  client_ = new QWidget;
  client_->installEventFilter(this);
  setCentralWidget(client_);
  BuildSheet(du);

  log_box_ = new LogBox(client_);
  log_box_->setGeometry(du.Rect(7, 256, 170, 87));
  progress_ = new QProgressBar(client_);
  progress_->setOrientation(Qt::Vertical);
  progress_->setTextVisible(false);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setGeometry(du.Rect(179, 256, 8, 87));

  plot_ = new PlotWindow(client_);
  plot_->setGeometry(du.Rect(204, 7, 313, 329));
  plot_->GetPlot().ClearSeries();

  auto make_small_button = [&](int x, const QString& label, const QString& tip) {
    auto* button = new QPushButton(client_);
    button->setGeometry(du.Rect(x, 340, 7, 7));
    button->setToolTip(tip);
    auto* text = new QLabel(label, client_);
    text->move(du.X(x + 9), du.Y(342) - (text->sizeHint().height() - du.Y(7)) / 2);
    return button;
  };
  copy_ = make_small_button(349, QStringLiteral("Copy"),
                            QStringLiteral("Copy the plot to the clipboard"));
  save_ = make_small_button(381, QStringLiteral("Save\u2026"),
                            QStringLiteral("Save the plot as a PNG image or a PDF file"));
  connect(copy_, &QPushButton::clicked, this, &MainWindow::CopyPlot);
  connect(save_, &QPushButton::clicked, this, &MainWindow::SavePlot);
}

void MainWindow::BuildSheet(const DialogUnits& du) {
  sheet_ = new QTabWidget(client_);
  actions_ = new ActionsPage;
  advanced_ = new AdvancedPage;
  graphing_ = new GraphingPage;
  sheet_->addTab(actions_, QStringLiteral("Actions"));
  sheet_->addTab(advanced_, QStringLiteral("Advanced Options"));
  sheet_->addTab(graphing_, QStringLiteral("Graphing"));
  sheet_->setCurrentWidget(actions_);
  sheet_->setGeometry(du.Rect(7, 7, 180, 237));
}

// Linux desktops offer no system menu that a program may extend, so the
// About item lives in a menu of the window.
void MainWindow::BuildMenu() {
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  QAction* about = help->addAction(QStringLiteral("&About tavo..."));
  about->setMenuRole(QAction::AboutRole);
  connect(about, &QAction::triggered, this, &MainWindow::ShowAbout);
}

void MainWindow::ConnectPages() {
  connect(actions_, &ActionsPage::LoadRequested, this, &MainWindow::LoadInputFile);
  connect(actions_, &ActionsPage::RunRequested, this, &MainWindow::StartRun);
  connect(graphing_, &GraphingPage::ResultsRequested, this, &MainWindow::DisplayResults);
  connect(graphing_, &GraphingPage::LegendToggled, this, &MainWindow::ToggleLegend);
  connect(graphing_, &GraphingPage::RawSadRequested, this, &MainWindow::ShowRawSad);
  connect(graphing_, &GraphingPage::ShuffledSadRequested, this, &MainWindow::ShowShuffledSad);
  connect(graphing_, &GraphingPage::JaccardRequested, this, &MainWindow::ShowJaccardDisplay);
}

void MainWindow::OnLogAppended(std::size_t trimmed, const std::string& appended) {
  log_box_->Mirror(session_.log, trimmed, appended);
  KeepPainting();
}

// Lets the window repaint in the middle of a command without accepting user
// input: keys and clicks stay queued until the command has ended.
void MainWindow::KeepPainting(bool now) {
  if (!busy_) return;
  const qint64 ms = QDateTime::currentMSecsSinceEpoch();
  if (!now && ms - last_paint_ms_ < kPaintIntervalMs) return;
  last_paint_ms_ = ms;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::unique_ptr<QFileDialog> MainWindow::MakeOpenDialog() {
  auto dialog = std::make_unique<QFileDialog>(this, QStringLiteral("Open"), InitialDirectory());
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilters(InputFileFilters());
  dialog->selectNameFilter(InputFileFilters().front());
  return dialog;
}

QString MainWindow::InitialDirectory() const {
  if (!last_loaded_dir_.isEmpty() && QFileInfo(last_loaded_dir_).isDir()) return last_loaded_dir_;
  return QDir::homePath();
}

void MainWindow::LoadInputFile() {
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
  Command command(*this);
  LogPrintf(session_.log, "%s", kLoadingInputFile);
  return LoadChosenFile(path);
}

bool MainWindow::LoadChosenFile(const QString& path) {
  TableOptions tableOptions;
  tableOptions.askSpeciesInRows = [this] {
    return QMessageBox::question(this, QStringLiteral("tavo"),
                                 QStringLiteral("The table has more rows than columns, and its "
                                                "first column holds names.\nAre the rows species "
                                                "(and the columns samples)?"),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  const std::optional<DataSetFigures> figures = session_.Load(path.toStdString(), tableOptions);
  actions_->SetStatus(figures ? LoadedLabel(*figures) : QString());
  if (figures) last_loaded_dir_ = QFileInfo(path).absolutePath();
  return figures.has_value();
}

// The pages' values are exchanged only when a data set is loaded: without
// one, the Run refuses before it looks at them.
void MainWindow::StartRun() {
  Command command(*this);
  ActionsPageValues actions;
  AdvancedPageValues advanced;
  if (session_.loadState >= kLoaded &&
      !(actions_->TakeValues(actions) && advanced_->TakeValues(advanced))) {
    return;
  }
  const auto confirm = [this] {
    return QMessageBox::question(this, QStringLiteral("tavo"),
                                 QString::fromLatin1(kShuffleOnlyPooledConfirmation),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
  };
  const RunOutcome outcome =
      tavo::StartRun(session_, actions, advanced, MakeRunObserver(), confirm);
  const std::string seed = outcome.nextSeed ? SeedText(*outcome.nextSeed) : actions.SeedText;
  actions_->SetSeedText(QString::fromStdString(seed));
}

RunObserver MainWindow::MakeRunObserver() {
  RunObserver observer;
  observer.progress_range = [this](std::int32_t runs) {
    progress_->setRange(0, runs);
    progress_->setValue(0);
    KeepPainting(true);
  };
  observer.progress_position = [this](std::int32_t position) {
    progress_->setValue(position);
    KeepPainting();
  };
  // Each output file's results are shown as soon as it is written, and the
  // seed box already shows where the next batch starts.
  observer.batch_written = [this](std::int32_t) {
    ShowRunResults();
    actions_->SetSeedText(QString::fromStdString(SeedText(session_.random.GeneratorState())));
    KeepPainting(true);
  };
  return observer;
}

void MainWindow::ShowRunResults() {
  ShowResults(plot_->GetPlot(), plot_kind_, graphing_->Options(), session_.stats, session_.G,
              session_.log);
}

void MainWindow::DisplayResults() {
  Command command(*this);
  OnDisplayResults(session_.loadState, plot_->GetPlot(), plot_kind_, graphing_->Options(),
                   session_.stats, session_.G, session_.log);
}

void MainWindow::ToggleLegend(bool) {
  Command command(*this);
  OnDisplayLegend(plot_->GetPlot(), graphing_->Options());
}

void MainWindow::ShowRawSad() {
  Command command(*this);
  OnRawSAD(session_.loadState, plot_->GetPlot(), plot_kind_, graphing_->Options(), session_.G,
           session_.log);
}

void MainWindow::ShowShuffledSad() {
  Command command(*this);
  OnShuffledSAD(session_.loadState, plot_->GetPlot(), plot_kind_, graphing_->Options(),
                session_.lastShuffle, session_.G, session_.log);
}

void MainWindow::ShowJaccardDisplay(bool incidence) {
  Command command(*this);
  OnJaccard(incidence, session_.loadState, plot_->GetPlot(), plot_kind_, graphing_->Options(),
            session_.G, session_.log);
}

void MainWindow::ShowAbout() {
  AboutBox about(this);
  about.exec();
}

void MainWindow::CopyPlot() {
  Command command(*this);
  plot_->CopyToClipboard();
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
  plot_->SaveToFile(path.toStdString(), session_.log);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) ApplySizingRule();
  return QMainWindow::eventFilter(watched, event);
}

// Only the plot area follows the window's size; the sheet, the log and the
// progress bar keep their places.
void MainWindow::ApplySizingRule() {
  const QPoint corner = plot_->pos();
  const int width = std::max(0, client_->width() - kPlotRightGap - corner.x());
  const int height = std::max(0, client_->height() - kPlotBottomGap - corner.y());
  plot_->setGeometry(corner.x(), corner.y(), width, height);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (busy_) {
    close_pending_ = true;
    event->ignore();
    return;
  }
  event->accept();
}

// As in a dialog, Escape (Cancel) and Enter (OK) close the window; Enter on a
// focused push button presses that button instead.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      close();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
        button->click();
      } else {
        close();
      }
      return;
    default:
      QMainWindow::keyPressEvent(event);
  }
}

}  // namespace tavo
