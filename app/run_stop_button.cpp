#include "app/run_stop_button.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace tavo {

RunStopButton::RunStopButton(const QString& start_text, const QString& stop_text, QWidget* parent)
    : QPushButton(start_text, parent), start_text_(start_text), stop_text_(stop_text) {
  connect(this, &QPushButton::clicked, this, &RunStopButton::OnClicked);
}

void RunStopButton::SetStopping(bool stopping) {
  stopping_ = stopping;
  setText(stopping ? stop_text_ : start_text_);
}

// Event timestamps, not a clock of our own: they tell how far apart the user
// pressed, however late the events are delivered.
void RunStopButton::mousePressEvent(QMouseEvent* event) {
  const quint64 at = event->timestamp();
  const auto interval =
      static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  const bool repeated = last_press_ && at >= *last_press_ && at - *last_press_ < interval;
  last_press_ = at;
  if (event->button() == Qt::LeftButton && repeated) {
    event->accept();
    return;
  }
  pressed_stopping_ = stopping_;
  QPushButton::mousePressEvent(event);
}

void RunStopButton::mouseDoubleClickEvent(QMouseEvent* event) {
  last_press_ = event->timestamp();
  event->accept();
}

void RunStopButton::mouseReleaseEvent(QMouseEvent* event) {
  QPushButton::mouseReleaseEvent(event);
  pressed_stopping_.reset();
}

void RunStopButton::OnClicked() {
  const bool stop = pressed_stopping_.value_or(stopping_);
  if (stop != stopping_) return;  // the task started or ended meanwhile
  if (stop)
    emit StopClicked();
  else
    emit StartClicked();
}

}  // namespace tavo
