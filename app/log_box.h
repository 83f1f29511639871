#pragma once
// The log box: a read-only, scrolling view of the MessageLog. The model keeps
// the text and applies the 50-line trimming rule; the view mirrors it, so
// what the box shows is always the model's text with CR LF shown as one
// line break.

#include <QPlainTextEdit>
#include <cstddef>
#include <string>

namespace tavo {

class MessageLog;

class LogBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit LogBox(QWidget* parent = nullptr);

  // Mirrors one append of the model: a trim rebuilds the view from the model
  // (it happens once per 50 lines at most), a plain append adds at the end.
  void Mirror(const MessageLog& log, std::size_t trimmed, const std::string& appended);
};

// The box's text for model text: CR LF (the model's line break) becomes LF.
QString ViewText(const std::string& modelText);

}  // namespace tavo
