// tavo-screenshot FILE OUT.png [PAGE] [--light] [--outside] [--maximized]
// [--groups METADATA] [--start]: opens the main window (maximised if asked), loads
// FILE, sets 50 runs with shuffled sample order, presses Run, waits for the
// Run to end, with --groups draws every sample's Shannon diversity by the
// first column of METADATA (boxes per group), shows the page named PAGE
// (default "Actions"), with the light theme and the legend outside the
// frame if asked, and saves a picture of the window. With --start it loads
// nothing and runs nothing: the window as it opens. Makes the README's screenshots
// under Xvfb (scripts/screenshot.sh).

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include "app/diversity_group.h"
#include "app/graphing_page.h"
#include "app/main_window.h"

namespace {

struct Request {
  QString input, output, page = QStringLiteral("Actions");
  QString groups;  // a metadata file, for the picture of every sample by group
  bool light = false;
  bool outside = false;
  bool maximized = false;
  bool start = false;
};

bool Parse(const QStringList& args, Request& r) {
  QStringList plain;
  const QStringList given = args.mid(1);
  for (auto a = given.begin(); a != given.end(); ++a) {
    if (*a == QStringLiteral("--groups") && a + 1 != given.end())
      r.groups = *++a;
    else if (*a == QStringLiteral("--light"))
      r.light = true;
    else if (*a == QStringLiteral("--outside"))
      r.outside = true;
    else if (*a == QStringLiteral("--maximized"))
      r.maximized = true;
    else if (*a == QStringLiteral("--start"))
      r.start = true;
    else
      plain << *a;
  }
  if (plain.size() < 2) return false;
  r.input = plain[0];
  r.output = plain[1];
  if (plain.size() > 2) r.page = plain[2];
  return true;
}

// Calls then() once working() is false (the window's Run or diversity
// analysis has ended), without blocking the window.
void WhenDone(std::function<bool()> working, std::function<void()> then) {
  if (!working()) {
    then();
    return;
  }
  QTimer::singleShot(50, [working, then] { WhenDone(working, then); });
}

// Every sample by the metadata's first column, their Shannon diversity in
// boxes per group.
void PlotGroups(tavo::MainWindow& window, const QString& metadata) {
  tavo::DiversityGroup& entry = *window.Graphing()->Diversity();
  entry.MetadataBox()->setText(metadata);
  emit entry.MetadataBox()->editingFinished();
  entry.GroupingBox()->setCurrentIndex(1);
  entry.CurveBox()->setCurrentIndex(4);
  entry.ShownOrderBox()->setCurrentIndex(1);
  entry.ReplicatesBox()->setText(QStringLiteral("50"));
  entry.PlotButton()->click();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  Request r;
  if (!Parse(QApplication::arguments(), r)) {
    std::fprintf(stderr,
                 "usage: tavo-screenshot FILE OUT.png [PAGE] [--light] [--outside] [--maximized] "
                 "[--groups METADATA] [--start]\n");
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
  const auto shoot = [&] {
    for (int i = 0; i < window.Sheet()->count(); ++i) {
      if (window.Sheet()->tabText(i) == r.page) window.Sheet()->setCurrentIndex(i);
    }
    // Let the window settle (layout, first paint of the plot) before the picture.
    QTimer::singleShot(300, [&] { app.exit(window.grab().save(r.output) ? 0 : 1); });
  };
  WhenDone([&] { return window.RunWorking(); },
           [&] {
             if (r.groups.isEmpty()) {
               shoot();
               return;
             }
             PlotGroups(window, r.groups);
             WhenDone([&] { return window.DiversityWorking(); }, shoot);
           });
  return app.exec();
}
