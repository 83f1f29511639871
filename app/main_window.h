#pragma once
// The main window: the property sheet with its three pages, the log box and
// the progress bar under it, and the plot area on the right. It owns the
// program-wide state of a session and dispatches every user action to the
// core's entry points; it computes nothing itself.
//
// Every command runs to completion on the user-interface thread. While one
// works, the window keeps painting (log lines and progress appear as they
// are written) but user input waits until the command ends, so commands
// never overlap.

#include <QMainWindow>
#include <QString>
#include <memory>

#include "plot/plot_kind.h"
#include "runs/run_observer.h"
#include "runs/session.h"

class QFileDialog;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace tavo {

class ActionsPage;
class AdvancedPage;
class DialogUnits;
class GraphingPage;
class LogBox;
class PlotWindow;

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
  void StartRun();
  // The Graphing page's commands.
  void DisplayResults();
  void ToggleLegend(bool shown);
  void ShowRawSad();
  void ShowShuffledSad();
  void ShowJaccardDisplay(bool incidence);
  void ShowAbout();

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
  const Session& GetSession() const { return session_; }
  const GlobalRecord& Record() const { return session_.G; }
  LoadState State() const { return session_.loadState; }
  const MessageLog& Messages() const { return session_.log; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class Command;

  void BuildClientArea(const DialogUnits& du);
  void BuildSheet(const DialogUnits& du);
  void BuildMenu();
  void ConnectPages();
  bool LoadChosenFile(const QString& path);
  void OnLogAppended(std::size_t trimmed, const std::string& appended);
  void KeepPainting(bool now = false);
  void ApplySizingRule();
  RunObserver MakeRunObserver();
  void ShowRunResults();
  void CopyPlot();
  void SavePlot();

  // G, the load state, the log, the debug file, the generator and the result
  // tables; cleared when the window is destroyed.
  Session session_;
  QString last_loaded_dir_;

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

  // One command at a time: set while a command works; a close asked for
  // meanwhile is carried out when it ends.
  bool busy_ = false;
  bool close_pending_ = false;
  qint64 last_paint_ms_ = 0;
};

}  // namespace tavo
