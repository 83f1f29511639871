#pragma once
// The log box: a read-only, scrolling view of the MessageLog. The model keeps
// the text and applies the 50-line trimming rule; the view mirrors it, so
// what the box shows is always the model's text with CR LF shown as one
// line break.
//
// Lines written on another thread (a Run works off the window's thread) are
// gathered under a lock and shown from the box's own thread: one queued
// update carries everything written since the last one, so a Run that logs
// thousands of lines does not flood the window with events.

#include <QPlainTextEdit>
#include <cstddef>
#include <mutex>
#include <string>

namespace tavo {

class MessageLog;

class LogBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit LogBox(QWidget* parent = nullptr);

  // Mirrors one append of the model, from the thread that wrote it: a trim
  // rebuilds the view from the model (it happens once per 50 lines at most),
  // a plain append adds at the end.
  void Mirror(const MessageLog& log, std::size_t trimmed, const std::string& appended);
  // Shows what other threads wrote and is not shown yet.
  void ShowPending();

 private:
  void Show(bool rebuild, const std::string& text);

  std::mutex mutex_;
  bool pending_rebuild_ = false;  // pending_text_ is then the whole text
  std::string pending_text_;
  bool update_posted_ = false;
};

// The box's text for model text: CR LF (the model's line break) becomes LF.
QString ViewText(const std::string& modelText);

}  // namespace tavo
