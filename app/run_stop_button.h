#pragma once
// The button that starts a task and, while the task works, stops it.
//
// One button doing opposite things invites clicks that do what the user
// did not see: the second press of a double click stops the task the first
// started, and a Stop click landing just after the task ended starts a new
// one over the reports just written. So a press acts as what the button
// showed when the mouse went down, and only if it still shows that on
// release; a press within the double-click interval of the one before, and
// the double click itself, do nothing. A click without the mouse (keyboard,
// mnemonic) acts as the button shows.

#include <QPushButton>
#include <QString>
#include <optional>

class QMouseEvent;

namespace tavo {

class RunStopButton : public QPushButton {
  Q_OBJECT

 public:
  RunStopButton(const QString& start_text, const QString& stop_text, QWidget* parent = nullptr);

  // Shows Stop (while the task works) or the start text.
  void SetStopping(bool stopping);
  bool Stopping() const { return stopping_; }

 signals:
  void StartClicked();
  void StopClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void OnClicked();

  QString start_text_;
  QString stop_text_;
  bool stopping_ = false;
  // What the button showed when the mouse went down, until the release.
  std::optional<bool> pressed_stopping_;
  std::optional<quint64> last_press_;
};

}  // namespace tavo
