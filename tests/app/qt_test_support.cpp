/*
 * Lets a test drive a window from the same thread that runs its events. A global environment
 * creates the QApplication before the tests and deletes it after them. The modal helpers only
 * queue a timer and return, so the box that the next action opens is found and answered from its
 * own event loop.
 */
#include "tests/app/qt_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <clocale>

namespace tavo::testing {
namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
    // Comes after the QApplication, whose constructor can set the locale from the environment on
    // Unix.
    std::setlocale(LC_NUMERIC, "C");
  }
  void TearDown() override { delete app_; }

 private:
  QApplication* app_ = nullptr;
};

const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

void WhenShown(std::function<void(QWidget*)> inspect, int triesLeft) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) {
    // With 200 tries 10 ms apart the search gives up after about two seconds, without calling
    // inspect.
    if (triesLeft > 0) QTimer::singleShot(10, [=] { WhenShown(inspect, triesLeft - 1); });
    return;
  }
  inspect(modal);
}

}  // namespace

void OnNextModal(std::function<void(QWidget*)> inspect) {
  QTimer::singleShot(0, [=] { WhenShown(inspect, 200); });
}

void AnswerNextMessageBox(QString* text, QMessageBox::StandardButton button) {
  OnNextModal([=](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    *text = box->text();
    if (QAbstractButton* answer = box->button(button)) answer->click();
  });
}

void Settle() { QCoreApplication::processEvents(); }

CountPaints::CountPaints(QWidget* widget, int* count) : QObject(widget), count_(count) {
  widget->installEventFilter(this);
}

bool CountPaints::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint) ++*count_;
  return false;
}

bool WaitUntil(const std::function<bool()>& done, int timeout_ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeout_ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Asked once more, so a condition met by the last events still counts after the time is up.
  return done();
}

}  // namespace tavo::testing
