#pragma once
// The log box: a read-only, scrolling view of the messages of a session. Its
// text follows the box's rules (LogBoxText: first line of a message only,
// the 50-line trim); the view shows that text with CR LF as one line break.
//
// Lines written on another thread (a Run works off the window's thread) are
// gathered under a lock and shown from the box's own thread: one queued
// update carries everything written since the last one, so a Run that logs
// thousands of lines does not flood the window with events.

#include <QPlainTextEdit>
#include <cstddef>
#include <mutex>
#include <string>

#include "app/log_box_text.h"

namespace tavo {

class LogBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit LogBox(QWidget* parent = nullptr);

  // Appends one message, from the thread that wrote it: a trim rebuilds the
  // view from the text (it happens once per 50 lines at most), a plain
  // append adds at the end.
  void Append(const std::string& message);
  // The box's text as its rules made it (line breaks as CR LF).
  std::string Text();
  // Shows what other threads wrote and is not shown yet.
  void ShowPending();

 private:
  void Show(bool rebuild, const std::string& text);

  std::mutex mutex_;
  LogBoxText text_;
  bool pending_rebuild_ = false;  // pending_text_ is then the whole text
  std::string pending_text_;
  bool update_posted_ = false;
};

// What the view shows for the box's text: CR LF becomes one line break.
QString ViewText(const std::string& boxText);

}  // namespace tavo
