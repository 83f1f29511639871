#pragma once
// Helpers for the window tests: one QApplication for the whole test program
// (on the offscreen platform), and a way to answer the modal boxes the window
// opens while a test drives it.

#include <QMessageBox>
#include <QString>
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

}  // namespace tavo::testing
