#include "app/log_box.h"

#include <QScrollBar>
#include <QTextCursor>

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
  if (trimmed > 0) {
    setPlainText(ViewText(log.Text()));
  } else {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(ViewText(appended));
  }
  // The newest line is always in view, as the box scrolls to its caret.
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace tavo
