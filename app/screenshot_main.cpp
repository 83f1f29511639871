// tavo-screenshot FILE OUT.png [PAGE] [--light] [--outside] [--maximized] [--start]:
// opens the main window (maximised if asked), loads FILE, sets 50 runs with
// shuffled sample order, presses Run, waits for the Run to end, shows the
// page named PAGE (default "Actions"), with the light theme and the legend
// outside the frame if asked, and saves a picture of the window. With
// --start it loads nothing and runs nothing: the window as it opens. Makes the README's screenshots
// under Xvfb (scripts/screenshot.sh).

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <functional>

#include "app/actions_page.h"
#include "app/graphing_page.h"
#include "app/main_window.h"

namespace {

struct Request {
  QString input, output, page = QStringLiteral("Actions");
  bool light = false;
  bool outside = false;
  bool maximized = false;
  bool start = false;
};

bool Parse(const QStringList& args, Request& r) {
  QStringList plain;
  for (const QString& a : args.mid(1)) {
    if (a == QStringLiteral("--light"))
      r.light = true;
    else if (a == QStringLiteral("--outside"))
      r.outside = true;
    else if (a == QStringLiteral("--maximized"))
      r.maximized = true;
    else if (a == QStringLiteral("--start"))
      r.start = true;
    else
      plain << a;
  }
  if (plain.size() < 2) return false;
  r.input = plain[0];
  r.output = plain[1];
  if (plain.size() > 2) r.page = plain[2];
  return true;
}

// Calls then() once the window's Run has ended, without blocking the window.
void WhenRunEnds(const tavo::MainWindow& window, std::function<void()> then) {
  if (!window.RunWorking()) {
    then();
    return;
  }
  QTimer::singleShot(50, [&window, then] { WhenRunEnds(window, then); });
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  Request r;
  if (!Parse(QApplication::arguments(), r)) {
    std::fprintf(stderr,
                 "usage: tavo-screenshot FILE OUT.png [PAGE] [--light] [--outside] [--maximized] "
                 "[--start]\n");
    return 2;
  }
  tavo::MainWindow window;
  if (r.maximized) {
    // A bare X server has no window manager to carry out the maximising.
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
  } else {
    window.show();
  }
  if (r.start) {
    QTimer::singleShot(300, [&] { app.exit(window.grab().save(r.output) ? 0 : 1); });
    return app.exec();
  }
  window.LoadFile(r.input);
  window.Actions()->RunsBox()->setText(QStringLiteral("50"));
  window.Actions()->ShuffleSamplesBox()->click();
  if (r.light) window.Graphing()->LightThemeBox()->click();
  if (r.outside) window.Graphing()->LegendOutsideBox()->click();
  window.Actions()->RunButton()->click();
  WhenRunEnds(window, [&] {
    for (int i = 0; i < window.Sheet()->count(); ++i) {
      if (window.Sheet()->tabText(i) == r.page) window.Sheet()->setCurrentIndex(i);
    }
    // Let the window settle (layout, first paint of the plot) before the picture.
    QTimer::singleShot(300, [&] { app.exit(window.grab().save(r.output) ? 0 : 1); });
  });
  return app.exec();
}
