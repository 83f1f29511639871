// tavo [FILE]: opens the main window and, given FILE, loads it as
// "&Load Input File..." would.

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <clocale>
#include <memory>

#include "app/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Qt adopts the user's locale for the C library; the reports and the
  // input files use the C conventions (a decimal point), whatever the desktop.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("tavo"));
  QApplication::setApplicationVersion(QStringLiteral("3.2"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Estimates species richness from sample x species survey data."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QStringLiteral("A survey to load: a matrix (.prn), vector (.vec) or community table "
                     "(.csv, .tsv, .txt) file."),
      QStringLiteral("[FILE]"));
  parser.process(app);

  tavo::MainWindow window;
  window.RememberIn(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                QStringLiteral("tavo"), QStringLiteral("tavo")));
  window.show();
  if (!parser.positionalArguments().isEmpty())
    window.LoadFile(parser.positionalArguments().front());
  return app.exec();
}
