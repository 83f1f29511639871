#include "app/log_box.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QThread>

#include "core/message_log.h"

namespace tavo {

QString ViewText(const std::string& modelText) {
  QString text = QString::fromUtf8(modelText.data(), static_cast<qsizetype>(modelText.size()));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

LogBox::LogBox(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void LogBox::Mirror(const MessageLog& log, std::size_t trimmed, const std::string& appended) {
  if (QThread::currentThread() == thread()) {
    ShowPending();
    Show(trimmed > 0, trimmed > 0 ? log.Text() : appended);
    return;
  }
  // The writer's thread: the model is only read here, where it is written.
  std::lock_guard lock(mutex_);
  if (trimmed > 0) {
    pending_rebuild_ = true;
    pending_text_ = log.Text();
  } else {
    pending_text_ += appended;
  }
  if (update_posted_) return;
  update_posted_ = true;
  QMetaObject::invokeMethod(this, &LogBox::ShowPending, Qt::QueuedConnection);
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

void LogBox::Show(bool rebuild, const std::string& text) {
  if (rebuild) {
    setPlainText(ViewText(text));
  } else {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(ViewText(text));
  }
  // The newest line is always in view, as the box scrolls to its caret.
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace tavo
