/*
 * Saves and restores a page's control values in a settings store and keeps the list of recent
 * files. SaveControls and RestoreControls walk the page through the same ForEachControl, so both
 * meet the same controls under the same keys. The key's prefix keeps the kinds apart, but two
 * controls of one kind with one label in a page share an entry, so labels must differ.
 */
#include "app/window_memory.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QWidget>

namespace tavo {
namespace {

QString EditKey(const QLineEdit& box) { return QStringLiteral("edit/") + box.accessibleName(); }
QString ButtonKey(const QAbstractButton& b) { return QStringLiteral("check/") + b.text(); }
QString ListKey(const QComboBox& list) { return QStringLiteral("list/") + list.accessibleName(); }

// Only the controls a user sets: checkable buttons and named boxes.
template <typename Visit>
void ForEachControl(const QWidget& page, Visit visit) {
  // An editable list holds a line edit of its own; the parent test leaves that one to the list's
  // entry below.
  for (QLineEdit* box : page.findChildren<QLineEdit*>())
    if (!box->accessibleName().isEmpty() && !qobject_cast<QComboBox*>(box->parentWidget()))
      visit(EditKey(*box), box);
  for (QAbstractButton* b : page.findChildren<QAbstractButton*>())
    if (b->isCheckable() && (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)))
      visit(ButtonKey(*b), b);
  for (QComboBox* list : page.findChildren<QComboBox*>())
    if (!list->accessibleName().isEmpty()) visit(ListKey(*list), list);
}

}  // namespace

void SaveControls(QSettings& store, const QString& group, const QWidget& page) {
  store.beginGroup(group);
  ForEachControl(page, [&store](const QString& key, QWidget* w) {
    if (auto* box = qobject_cast<QLineEdit*>(w)) store.setValue(key, box->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) store.setValue(key, b->isChecked());
    if (auto* list = qobject_cast<QComboBox*>(w)) store.setValue(key, list->currentIndex());
  });
  store.endGroup();
}

void RestoreControls(QSettings& store, const QString& group, QWidget& page) {
  store.beginGroup(group);
  ForEachControl(page, [&store](const QString& key, QWidget* w) {
    // A control without a saved entry keeps its present value.
    if (!store.contains(key)) return;
    const QVariant value = store.value(key);
    if (auto* box = qobject_cast<QLineEdit*>(w)) box->setText(value.toString());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(value.toBool());
    if (auto* list = qobject_cast<QComboBox*>(w)) {
      const int index = value.toInt();
      // A list may have shrunk between sessions: with 3 entries, -1 (no selection) to 2 are
      // accepted and a saved 3 is ignored.
      if (index >= -1 && index < list->count()) list->setCurrentIndex(index);
    }
  });
  store.endGroup();
}

QStringList WithRecentFile(const QStringList& recent, const QString& path) {
  QStringList files = recent;
  // Removing first moves a known path to the front instead of listing it twice.
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentFiles) files.removeLast();
  return files;
}

}  // namespace tavo
