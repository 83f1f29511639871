#include "app/window_menus.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTreeView>

#include "app/dialog_units.h"

namespace tavo {
namespace {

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

}  // namespace

WindowMenus BuildMenus(QMenuBar& bar) {
  WindowMenus menus;
  QMenu* file = bar.addMenu(QStringLiteral("&File"));
  menus.open = file->addAction(QStringLiteral("&Open\u2026"));
  menus.open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  menus.open->setToolTip(QStringLiteral("Load a survey: a matrix, vector or community table file"));
  menus.recent = file->addMenu(QStringLiteral("Open &Recent"));
  file->addSeparator();
  menus.quit = file->addAction(QStringLiteral("&Quit"));
  // Spelled out: the standard Quit key is Ctrl+Q on Linux desktops, but
  // platforms without a desktop theme (Xvfb, offscreen) bind none.
  menus.quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  menus.quit->setMenuRole(QAction::QuitRole);
  QMenu* help = bar.addMenu(QStringLiteral("&Help"));
  menus.about = help->addAction(QStringLiteral("&About tavo..."));
  menus.about->setMenuRole(QAction::AboutRole);
  return menus;
}

void ShowRecentFiles(QMenu& menu, const QStringList& paths,
                     const std::function<void(const QString&)>& load) {
  menu.clear();
  for (const QString& path : paths) {
    QAction* item = menu.addAction(QFileInfo(path).fileName());
    item->setToolTip(path);
    QObject::connect(item, &QAction::triggered, &menu, [load, path] { load(path); });
  }
}

std::unique_ptr<QFileDialog> MakeOpenDialog(QWidget* parent, const QString& directory) {
  auto dialog = std::make_unique<QFileDialog>(parent, QStringLiteral("Open"), directory);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilters(InputFileFilters());
  dialog->selectNameFilter(InputFileFilters().front());
  // Qt's own dialog (where the desktop offers none) opened with its name
  // column cut short: the names get the room, the other columns their text.
  dialog->setViewMode(QFileDialog::Detail);
  const DialogUnits du(parent->font());
  dialog->resize(dialog->sizeHint().expandedTo(QSize(du.X(400), du.Y(240))));
  if (auto* view = dialog->findChild<QTreeView*>()) {
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  return dialog;
}

}  // namespace tavo
