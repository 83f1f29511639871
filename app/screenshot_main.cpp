// tavo-screenshot FILE OUT.png [PAGE]: opens the main window, loads FILE,
// sets 50 runs with shuffled sample order, presses Run, shows the page named
// PAGE (default "Actions") and saves a picture of the window. Used to make
// the README's screenshot under Xvfb (scripts/screenshot.sh).

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <clocale>
#include <cstdio>

#include "app/actions_page.h"
#include "app/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  if (argc < 3) {
    std::fprintf(stderr, "usage: tavo-screenshot FILE OUT.png [PAGE]\n");
    return 2;
  }
  tavo::MainWindow window;
  window.show();
  window.LoadFile(QString::fromLocal8Bit(argv[1]));
  window.Actions()->RunsBox()->setText(QStringLiteral("50"));
  window.Actions()->ShuffleSamplesBox()->click();
  window.Actions()->RunButton()->click();
  if (argc > 3) {
    for (int i = 0; i < window.Sheet()->count(); ++i) {
      if (window.Sheet()->tabText(i) == QString::fromLocal8Bit(argv[3])) {
        window.Sheet()->setCurrentIndex(i);
      }
    }
  }
  // Let the window settle (first paint, plot image) before taking the picture.
  QTimer::singleShot(300, [&] {
    const bool saved = window.grab().save(QString::fromLocal8Bit(argv[2]));
    app.exit(saved ? 0 : 1);
  });
  return app.exec();
}
