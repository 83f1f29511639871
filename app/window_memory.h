#pragma once
// What the window remembers between sessions: the values of a page's
// controls, the last folder a survey was loaded from and the recent files,
// in a QSettings store the caller chooses (the program's own; a test's
// temporary file).
//
// Controls are keyed by their labels (an edit box by its accessible name, a
// check box or radio by its text, a list by its accessible name), so a
// control that is renamed or gone simply starts from its default.

#include <QString>
#include <QStringList>

class QSettings;
class QWidget;

namespace tavo {

void SaveControls(QSettings& store, const QString& group, const QWidget& page);
void RestoreControls(QSettings& store, const QString& group, QWidget& page);

// The recent files, newest first, without repeats, at most kRecentFiles.
inline constexpr int kRecentFiles = 8;
QStringList WithRecentFile(const QStringList& recent, const QString& path);

}  // namespace tavo
