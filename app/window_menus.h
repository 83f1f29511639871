#pragma once
// The main window's menus (File: Open..., Open Recent, Quit; Help: About)
// and the open-file dialog behind "Open...". Linux desktops offer no system
// menu that a program may extend, so Quit and About live in menus of the
// window; the program ends by the close button or Ctrl+Q, never by Escape
// or Enter. The window connects the actions; these only make them.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QFileDialog;
class QMenu;
class QMenuBar;
class QWidget;

namespace tavo {

struct WindowMenus {
  QAction* open = nullptr;
  QMenu* recent = nullptr;
  QAction* quit = nullptr;
  QAction* about = nullptr;
};

WindowMenus BuildMenus(QMenuBar& bar);

// The recent files, newest first, each item named by its file and tipped
// with its path; choosing one calls load with the path.
void ShowRecentFiles(QMenu& menu, const QStringList& paths,
                     const std::function<void(const QString&)>& load);

// The open-file dialog, configured but not shown, opening in directory on
// every file the program reads.
std::unique_ptr<QFileDialog> MakeOpenDialog(QWidget* parent, const QString& directory);

}  // namespace tavo
