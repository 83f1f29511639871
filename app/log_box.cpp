#include "app/log_box.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextCursor>
#include <QThread>

namespace tavo {

QString ViewText(const std::string& boxText) {
  QString text = QString::fromUtf8(boxText.data(), static_cast<qsizetype>(boxText.size()));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

LogBox::LogBox(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The summaries are tables: in a fixed-pitch face, one row a line, their
  // columns line up; the box scrolls sideways where a row is wider.
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setLineWrapMode(QPlainTextEdit::NoWrap);
}

void LogBox::Append(const std::string& message) {
  std::unique_lock lock(mutex_);
  const bool trimmed = text_.Append(message) > 0;
  if (trimmed) {
    pending_rebuild_ = true;
    pending_text_ = text_.Text();
  } else {
    pending_text_ += text_.LastShown();
  }
  if (QThread::currentThread() == thread()) {
    lock.unlock();
    ShowPending();
    return;
  }
  if (update_posted_) return;
  update_posted_ = true;
  QMetaObject::invokeMethod(this, &LogBox::ShowPending, Qt::QueuedConnection);
}

std::string LogBox::Text() {
  std::lock_guard lock(mutex_);
  return text_.Text();
}

void LogBox::ShowPending() {
  bool rebuild = false;
  std::string text;
  {
    std::lock_guard lock(mutex_);
    update_posted_ = false;
    if (!pending_rebuild_ && pending_text_.empty()) return;
    rebuild = pending_rebuild_;
    text.swap(pending_text_);
    pending_rebuild_ = false;
  }
  Show(rebuild, text);
}

// The newest line comes into view, unless the user has scrolled back to
// read: then the box stays where they are.
void LogBox::Show(bool rebuild, const std::string& text) {
  QScrollBar& bar = *verticalScrollBar();
  const bool following = bar.value() >= bar.maximum();
  const int position = bar.value();
  if (rebuild) {
    setPlainText(ViewText(text));
  } else {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(ViewText(text));
  }
  bar.setValue(following ? bar.maximum() : position);
}

}  // namespace tavo
