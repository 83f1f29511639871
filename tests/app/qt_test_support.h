#pragma once
// Helpers for the window tests: one QApplication for the whole test program
// (on the offscreen platform), and a way to answer the modal boxes the window
// opens while a test drives it.

#include <QEvent>
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <functional>

class QWidget;

namespace tavo::testing {

// Answers the next modal message box with `button` once it is shown, and
// returns its text through `text`. Call it right before the action that
// opens the box.
void AnswerNextMessageBox(QString* text, QMessageBox::StandardButton button = QMessageBox::Ok);

// Calls `inspect` with the next modal widget once it is shown; `inspect`
// must close it.
void OnNextModal(std::function<void(QWidget*)> inspect);

// Processes pending events (layout, resize and paint).
void Settle();

// Counts the paint events a widget receives while it lives.
class CountPaints : public QObject {
 public:
  CountPaints(QWidget* widget, int* count);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int* count_;
};

// Processes events until done() holds or the time is up; returns done().
bool WaitUntil(const std::function<bool()>& done, int timeout_ms = 60000);

}  // namespace tavo::testing
