/*
 * Drives the main window through its own widgets, actions and key events, then checks what a user
 * would see: texts, enabled states, log lines, geometry and whether the window is still open. Each
 * test that needs a window builds its own, so nothing carries over between tests; the one test
 * that spans two sessions passes its state through an ini file in a temporary folder. Steps that
 * open a modal box block until it is answered, so the helper that answers it is set up before the
 * step. Geometry is read only after the helper has let a show or resize settle.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>
#include <string>

#include "app/about_box.h"
#include "app/actions_page.h"
#include "app/advanced_page.h"
#include "app/graphing_page.h"
#include "app/log_box.h"
#include "app/window_memory.h"
#include "plot/plot_window.h"
#include "tests/app/qt_test_support.h"

namespace tavo {
namespace {

// Reads the message store behind the log, not the widget. The test of Run before a load compares
// both, which ties this text to the one on screen.
std::string LogText(const MainWindow& window) { return window.Messages().Text(); }

TEST(MainWindowStartUp, ShowsTheThreePagesWithTheirInitialStates) {
  MainWindow window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("tavo"));
  // Asserted, not just expected, because the index checks that follow mean nothing with another
  // number of pages.
  ASSERT_EQ(window.Sheet()->count(), 3);
  EXPECT_EQ(window.Sheet()->tabText(0), QStringLiteral("Actions"));
  EXPECT_EQ(window.Sheet()->tabText(1), QStringLiteral("Advanced Options"));
  EXPECT_EQ(window.Sheet()->tabText(2), QStringLiteral("Graphing"));
  EXPECT_EQ(window.Sheet()->currentIndex(), 0);
  EXPECT_EQ(window.State(), LoadState::kNotLoaded);

  const ActionsPage& a = *window.Actions();
  EXPECT_FALSE(a.ShuffleSamplesBox()->isChecked());
  EXPECT_FALSE(a.ShuffleIndividualsBox()->isChecked());
  // Checked and enabled are independent in Qt: this method and the replacement box carry their
  // defaults from the start, though both are still disabled.
  EXPECT_TRUE(a.MethodRadio(ShuffleMethod::kRetainSampleSizes)->isChecked());
  EXPECT_TRUE(a.ReplacementBox()->isChecked());
  // Casts 0 to 4 to the enum, so it relies on the shuffle methods having these values; the
  // streamed number tells which radio failed.
  for (int m = 0; m < 5; ++m)
    EXPECT_FALSE(a.MethodRadio(static_cast<ShuffleMethod>(m))->isEnabled()) << m;
  EXPECT_FALSE(a.PatchinessBox()->isEnabled());
  EXPECT_FALSE(a.AggregationBox()->isEnabled());
  EXPECT_FALSE(a.ReplacementBox()->isEnabled());
  EXPECT_EQ(a.RunsBox()->text(), QStringLiteral("1"));
  EXPECT_EQ(a.SeedBox()->text(), QStringLiteral("0"));
  EXPECT_EQ(a.OutputBox()->text(), QStringLiteral("temp"));
  EXPECT_TRUE(a.StatusLabel()->text().isEmpty());

  const AdvancedPage& o = *window.Advanced();
  EXPECT_EQ(o.MethodList()->count(), 4);
  // Indexes count from 0, so 3 is the last of the four entries, not the first one as a fresh combo
  // box would select.
  EXPECT_EQ(o.MethodList()->currentIndex(), 3);
  EXPECT_EQ(o.MethodList()->currentText(), QStringLiteral("Recalc Coverage and CV"));
  EXPECT_TRUE(o.MethodList()->itemText(0).startsWith(QStringLiteral("Simple")));
  EXPECT_EQ(o.CutoffBox()->text(), QStringLiteral("10"));
  EXPECT_EQ(o.ForceIndsBox()->text(), QStringLiteral("0"));
  EXPECT_TRUE(o.InterpolateBox()->isChecked());
  EXPECT_TRUE(o.F3F5F6Box()->isChecked());
  EXPECT_TRUE(o.MMFittedBox()->isChecked());
  EXPECT_TRUE(o.SummaryFileBox()->isChecked());
  EXPECT_FALSE(o.SeparateFilesBox()->isChecked());
  EXPECT_FALSE(o.OtherFilesBox()->isChecked());
  EXPECT_FALSE(o.CurveCsvBox()->isChecked());
  EXPECT_FALSE(o.ShuffleOnlyPooledBox()->isChecked());
  EXPECT_FALSE(o.IncidencesOnlyBox()->isChecked());

  const GraphingPage& g = *window.Graphing();
  EXPECT_EQ(g.LogBaseBox()->text(), QStringLiteral("2"));
  EXPECT_TRUE(g.LegendBox()->isChecked());
  EXPECT_FALSE(g.OverlayBox()->isChecked());
  EXPECT_EQ(window.Progress()->orientation(), Qt::Horizontal);
  EXPECT_TRUE(window.LogView()->isReadOnly());
}

TEST(MainWindowStartUp, ChecksTheEstimatorBoxesAsTheGraphingPageStarts) {
  // One row for each box: the enum value finds it, so the order of the rows does not matter, and
  // the label identifies a failing row.
  struct Initial {
    CurveBox box;
    const char* label;
    bool checked;
  };
  // The labels are the raw button texts. In Qt a single ampersand marks a mnemonic and a doubled
  // one shows as one, so "B&&O" reads B&O on screen.
  const Initial boxes[] = {
      {CurveBox::kInds, "Inds", false},
      {CurveBox::kOrigSobs, "Orig. Sobs", false},
      {CurveBox::kFrequency, "Frequency (singletons, doubletons...)", false},
      {CurveBox::kUbiquity, "Ubiquity (uniques, duplicates...)", false},
      {CurveBox::kFisherAlpha, "Fisher's alpha", false},
      {CurveBox::kJack1, "Jack1", false},
      {CurveBox::kJack2, "Jack2", false},
      {CurveBox::kBootstrap, "Bootstrap", false},
      {CurveBox::kLognormal, "Lognormal", false},
      {CurveBox::kChao1, "Chao1", false},
      {CurveBox::kACE, "ACE", false},
      {CurveBox::kSobs, "Sobs", true},
      {CurveBox::kBO, "B&&O", true},
      {CurveBox::kMichaelisMenten, "Mich.-Menten", true},
      {CurveBox::kMMFitted, "M-M Fitted", true},
      {CurveBox::kChao2, "Chao2", true},
      {CurveBox::kICE, "ICE", true},
      {CurveBox::kF3, "F3", true},
      {CurveBox::kF5, "F5", true},
      {CurveBox::kF6, "F6", true},
  };
  MainWindow window;
  for (const Initial& b : boxes) {
    // Converted to std::string so that the comparison with the C string goes by content and not by
    // pointer.
    EXPECT_EQ(window.Graphing()->Box(b.box)->text().toStdString(), b.label);
    EXPECT_EQ(window.Graphing()->IsChecked(b.box), b.checked) << b.label;
  }
}

// Every control of the three pages says in a short tip what it means.
TEST(MainWindowStartUp, EveryControlHasATip) {
  MainWindow window;
  for (QWidget* page :
       {static_cast<QWidget*>(window.Actions()), static_cast<QWidget*>(window.Advanced()),
        static_cast<QWidget*>(window.Graphing())}) {
    // The search is recursive, so controls nested in group boxes are found too, and a control
    // added to a page later is covered without a change here.
    for (QWidget* w : page->findChildren<QWidget*>()) {
      // Buttons here include check boxes and radio buttons, which derive from QAbstractButton. The
      // line edit inside an editable combo box is left out, since the combo box itself is checked
      // for the tip.
      const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                           (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parent()));
      if (!control) continue;
      // The class and accessible name are printed because the loop gives no other hint of which
      // control lacks its tip.
      EXPECT_FALSE(w->toolTip().isEmpty())
          << w->metaObject()->className() << " " << w->accessibleName().toStdString();
    }
  }
  EXPECT_EQ(window.Actions()->PatchinessBox()->toolTip(),
            QStringLiteral(
                "Patchy placement: p (0 to 1) is how strongly a species clumps in few samples"));
}

// A refusal changes no setting: the seed typed stays.
TEST(MainWindowCommands, RunBeforeLoadOnlyLogsWhy) {
  MainWindow window;
  window.Actions()->SeedBox()->setText(QStringLiteral("4242"));
  // The click is handled before the call returns, so no waiting is needed. A disabled button
  // ignores click(), so the log line below also shows that Run is enabled before a load.
  window.Actions()->RunButton()->click();
  EXPECT_EQ(window.Actions()->SeedBox()->text(), QStringLiteral("4242"));
  EXPECT_EQ(LogText(window), "Can't run. Must load input data before running. Aborting.\n");
  EXPECT_EQ(window.LogView()->toPlainText().toStdString(),
            "Can't run. Must load input data before running. Aborting.\n");
  EXPECT_EQ(window.State(), LoadState::kNotLoaded);
}

// Each display logs the first line of its message (the log shows first
// lines only) and draws nothing when its data are not there yet.
TEST(MainWindowCommands, DisplaysRefuseWithoutTheirData) {
  MainWindow window;
  GraphingPage& g = *window.Graphing();
  g.DisplayResultsButton()->click();
  // An estimator box that starts unchecked: ticking it asks for the results plot just as the
  // button before it does, hence the same line twice in the expected log.
  g.Box(CurveBox::kChao1)->click();
  g.RawSadButton()->click();
  g.ShuffledSadButton()->click();
  g.IncidenceButton()->click();
  g.AbundanceButton()->click();
  // Compared as a whole, so the lines must come in the order of the clicks and no further line may
  // appear.
  EXPECT_EQ(LogText(window),
            "Can't plot results.\n"
            "Can't plot results.\n"
            "Can't plot Raw Species Abundance Distribution.\n"
            "Can't plot Shuffled Species Abundance Distribution.\n"
            "Can't plot Incidence-based Jaccard Distribution.\n"
            "Can't plot Abundance-based Jaccard Distribution.\n");
}

// It opens on every file the program reads, "All Files" last.
TEST(MainWindowCommands, OpenDialogOffersAllSupportedFilesFirstFromHome) {
  MainWindow window;
  // The dialog is only made here, not run, so its settings can be read without a modal loop.
  const auto dialog = window.MakeOpenDialog();
  EXPECT_EQ(dialog->nameFilters(),
            QStringList(
                {QStringLiteral("All supported files (*.prn *.vec *.csv *.tsv *.txt *.biom *.qza)"),
                 QStringLiteral("Community Tables (*.csv *.tsv *.txt)"),
                 QStringLiteral("Microbiome Tables (*.biom *.qza)"),
                 QStringLiteral("Species x Quadrat Matrix Files (*.prn)"),
                 QStringLiteral("Vector of Quadrat Sizes and Species Abundances (*.vec)"),
                 QStringLiteral("All Files (*.*)")}));
  EXPECT_EQ(dialog->selectedNameFilter(), dialog->nameFilters().front());
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  // Canonical paths resolve symbolic links, so two spellings of one folder compare equal;
  // temporary folders are often reached through a link.
  EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir::home().canonicalPath());
}

// Writes the three-species survey into dir as name; returns its path.
QString WriteSurvey(const QTemporaryDir& dir, const char* name) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before a caller loads it. After the title come the counts, 3 species and 2 samples,
  // then one row for each sample.
  std::ofstream(path.toStdString()) << "Three species, two samples\n3 2\n1 0 2\n0 0 5\n";
  return path;
}

TEST(MainWindowCommands, LoadShowsTheStatusAndOpensTheDialogThereNextTime) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  MainWindow window;
  ASSERT_TRUE(window.LoadFile(WriteSurvey(dir, "three.prn")));
  EXPECT_EQ(window.State(), LoadState::kLoaded);
  // The 8 individuals are 1 + 0 + 2 from the first sample and 0 + 0 + 5 from the second. The
  // middle species is counted among the 3 although it occurs in neither.
  EXPECT_EQ(window.Actions()->StatusLabel()->text(),
            QStringLiteral("Loaded: three.prn\n2 samples   3 spp   8 inds"));
  EXPECT_EQ(QDir(window.InitialDirectory()).canonicalPath(), QDir(dir.path()).canonicalPath());
  // rfind with position 0 can match only at the very start, so this tests for a prefix and leaves
  // the later lines free.
  EXPECT_EQ(LogText(window).rfind("Loading input file...\n", 0), 0u);

  // A failed load keeps the survey and its label, and says so in a box; the
  // dialog still opens where the last good file was.
  QString box;
  // Set up before the load, which would otherwise wait on its box with nobody to answer. The text
  // is written into the local string, which must therefore outlive the call.
  testing::AnswerNextMessageBox(&box);
  EXPECT_FALSE(window.LoadFile(dir.filePath(QStringLiteral("missing.prn"))));
  EXPECT_TRUE(box.startsWith(QStringLiteral("Can't load ")));
  EXPECT_EQ(window.State(), LoadState::kLoaded);
  EXPECT_EQ(window.Actions()->StatusLabel()->text(),
            QStringLiteral("Loaded: three.prn\n2 samples   3 spp   8 inds"));
  EXPECT_EQ(QDir(window.InitialDirectory()).canonicalPath(), QDir(dir.path()).canonicalPath());
}

// A window given a store remembers the pages' values, the last folder and
// the recent files from one session to the next (here a temporary store,
// never the user's); File > Open Recent loads them again.
TEST(MainWindowMemory, RemembersThePagesTheFolderAndTheRecentFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString store = dir.filePath(QStringLiteral("memory.ini"));
  const QString survey = WriteSurvey(dir, "three.prn");
  {
    // The block ends the first session: its window is gone before the second one is given a store
    // on the same ini file.
    MainWindow window;
    window.RememberIn(std::make_unique<QSettings>(store, QSettings::IniFormat));
    window.show();
    ActionsPage& a = *window.Actions();
    a.RunsBox()->setText(QStringLiteral("25"));
    a.SeedBox()->setText(QStringLiteral("99"));
    // Comes before the method is chosen: the radios start disabled, and a click on a disabled
    // radio does nothing.
    a.ShuffleIndividualsBox()->click();
    a.MethodRadio(ShuffleMethod::kMakePatchy)->click();
    a.PatchinessBox()->setText(QStringLiteral("0.3"));
    window.Advanced()->CutoffBox()->setText(QStringLiteral("12"));
    ASSERT_TRUE(window.LoadFile(survey));
    // close() returns true only if the window accepts it, so a question or refusal at this point
    // would fail the test.
    EXPECT_TRUE(window.close());
  }
  MainWindow window;
  EXPECT_EQ(window.Actions()->RunsBox()->text(), QStringLiteral("1"));  // no store, no memory
  window.RememberIn(std::make_unique<QSettings>(store, QSettings::IniFormat));
  const ActionsPage& a = *window.Actions();
  EXPECT_EQ(a.RunsBox()->text(), QStringLiteral("25"));
  EXPECT_EQ(a.SeedBox()->text(), QStringLiteral("99"));
  EXPECT_TRUE(a.MethodRadio(ShuffleMethod::kMakePatchy)->isChecked());
  // Follows from the restored method, not from a stored value: patchy placement uses p and not
  // replacement. Restoring must therefore update the dependent boxes as a click on the radio does.
  EXPECT_TRUE(a.PatchinessBox()->isEnabled());
  EXPECT_EQ(a.PatchinessBox()->text(), QStringLiteral("0.3"));
  EXPECT_FALSE(a.ReplacementBox()->isEnabled());
  EXPECT_EQ(window.Advanced()->CutoffBox()->text(), QStringLiteral("12"));
  // Nothing has been loaded in this session yet, so the folder can only come from the store.
  EXPECT_EQ(QDir(window.InitialDirectory()).canonicalPath(), QDir(dir.path()).canonicalPath());
  EXPECT_EQ(window.RecentFiles(), QStringList{QFileInfo(survey).absoluteFilePath()});

  EXPECT_EQ(window.OpenAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  // Asserted because front() on an empty list is undefined.
  ASSERT_EQ(window.RecentMenu()->actions().size(), 1);
  QAction* recent = window.RecentMenu()->actions().front();
  // The menu shows the bare file name, while the remembered list holds the absolute path that
  // loading needs.
  EXPECT_EQ(recent->text(), QStringLiteral("three.prn"));
  recent->trigger();
  EXPECT_EQ(window.State(), LoadState::kLoaded);
}

TEST(WindowMemory, RecentFilesNewestFirstWithoutRepeats) {
  QStringList recent;
  // With N for kRecentFiles, this adds 0 to N + 1, two more than fit, so 0 and 1 drop out and the
  // list runs from N + 1 down to 2.
  for (int i = 0; i < kRecentFiles + 2; ++i)
    recent = WithRecentFile(recent, QStringLiteral("/s/%1.prn").arg(i));
  // Already in the list, so it moves to the front and pushes nothing out: the size stays and 2 is
  // still last. This needs kRecentFiles to be at least 4; with less, 5 would be new and the last
  // entry another.
  recent = WithRecentFile(recent, QStringLiteral("/s/5.prn"));
  EXPECT_EQ(recent.size(), kRecentFiles);
  EXPECT_EQ(recent.front(), QStringLiteral("/s/5.prn"));
  EXPECT_EQ(recent.count(QStringLiteral("/s/5.prn")), 1);
  EXPECT_EQ(recent.back(), QStringLiteral("/s/2.prn"));
}

struct SizingCase {
  const char* name;
  int width;  // 0: as small as the window may get
  int height;
  // Takes precedence: when set, width and height are not used.
  bool maximize;
};

// Holds no state; it only binds the test to its cases, and each case builds a fresh window.
class SizingRule : public ::testing::TestWithParam<SizingCase> {};

// The plot takes the room the window gains, sharing the width with the
// left column; Copy and Save... are push buttons in a row below it at every
// size; the left column keeps its place and nothing is cut off, down to the
// window's minimum size.
TEST_P(SizingRule, PlotAndItsButtonsFollowTheWindowAndNothingIsCut) {
  MainWindow window;
  window.show();
  testing::Settle();
  // Both corners are taken at the opening size, before the resize, as the reference for what may
  // move and what may not.
  const QPoint sheetCorner = window.Sheet()->pos();
  const QPoint plotCorner = window.PlotArea()->pos();

  if (GetParam().maximize) {
    window.showMaximized();
  } else {
    // Qt raises a size below the window's minimum to that minimum, so 0 by 0 gives the smallest
    // window allowed.
    window.resize(GetParam().width, GetParam().height);
  }
  testing::Settle();

  const QWidget& client = *window.ClientArea();
  const QRect plot = window.PlotArea()->geometry();
  // The top must stay put, but the left edge may move right, because the left column also gains
  // width.
  EXPECT_EQ(plot.top(), plotCorner.y());
  EXPECT_GE(plot.left(), plotCorner.x());
  EXPECT_LT(window.LogView()->geometry().right(), plot.left());
  EXPECT_LT(window.Sheet()->geometry().right(), plot.left());
  // QRect::right() is left + width - 1, hence the + 1. In a client area 1000 wide the plot's last
  // pixel column is 989, which leaves a margin of 10.
  EXPECT_EQ(plot.right() + 1, client.width() - 10);
  for (const QPushButton* button : {window.CopyButton(), window.SaveButton()}) {
    const QRect r = button->geometry();
    EXPECT_FALSE(button->isCheckable());
    // The size hint is what the button needs to show its whole text, so a smaller button would cut
    // it off.
    EXPECT_GE(r.width(), button->sizeHint().width()) << button->text().toStdString();
    EXPECT_GE(r.height(), button->sizeHint().height());
    EXPECT_GT(r.top(), plot.bottom());  // below the plot, never over it
    EXPECT_GE(r.left(), plot.left());
    EXPECT_LE(r.right(), plot.right());
  }
  EXPECT_EQ(window.CopyButton()->text(), QStringLiteral("Copy"));
  // The ellipsis is the single character U+2026, not three dots.
  EXPECT_EQ(window.SaveButton()->text(), QStringLiteral("Save\u2026"));
  EXPECT_EQ(window.Sheet()->pos(), sheetCorner);
  EXPECT_GE(window.Sheet()->width(), window.Sheet()->minimumSizeHint().width());
  EXPECT_GE(window.Sheet()->height(), window.Sheet()->minimumSizeHint().height());
  // Direct children only: geometry() is relative to the parent, so that of deeper widgets could
  // not be compared with the client's rectangle.
  for (const QWidget* child : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible()) {
      EXPECT_TRUE(client.rect().contains(child->geometry())) << child;
    }
  }
}

// A wider window widens the log as well as the plot, so that the rows of
// the diversity summary's tables are not wrapped, up to the width those
// need; the log keeps its left edge and its bottom follows the window's.
TEST(MainWindowLog, GrowsWithTheWindowUpToItsWidestLines) {
  MainWindow window;
  window.show();
  testing::Settle();
  const QRect log = window.LogView()->geometry();
  const QRect plot = window.PlotArea()->geometry();
  window.resize(window.width() + 300, window.height() + 100);
  testing::Settle();
  // The sheet may take some of the height first, till its pages show whole.
  const QRect wider = window.LogView()->geometry();
  EXPECT_EQ(wider.left(), log.left());
  EXPECT_GE(wider.top(), log.top());
  // Compares the movement of the two bottom edges rather than heights, so it holds however much
  // height the sheet takes from the log.
  EXPECT_EQ(wider.bottom() - log.bottom(), window.PlotArea()->geometry().bottom() - plot.bottom());
  // Of the 300 pixels gained, log and plot must each get more than 100, so neither may take nearly
  // all of it.
  EXPECT_GT(wider.width(), log.width() + 100);
  EXPECT_GT(window.PlotArea()->width(), plot.width() + 100);

  window.resize(window.width() + 3000, window.height());
  testing::Settle();
  const QFontMetrics metrics(window.LogView()->font());
  // Measured in the log's own font, so the bound follows the platform's font. The log must have
  // room for 121 digits and still end up narrower than the plot, which shows that its growth
  // stops.
  const int widest = metrics.horizontalAdvance(QString(121, QLatin1Char('0')));
  EXPECT_GT(window.LogView()->width(), widest);
  EXPECT_LT(window.LogView()->width(), window.PlotArea()->width());
}

// The lambda names each case after its first field; GoogleTest requires these names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(MainWindow, SizingRule,
                         ::testing::Values(SizingCase{"Larger", 1300, 950, false},
                                           SizingCase{"Smallest", 0, 0, false},
                                           SizingCase{"Maximized", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainWindowAbout, ShowsNameAndVersionAndClosesWithOK) {
  MainWindow window;
  QAction* about = nullptr;
  for (QAction* menu : window.menuBar()->actions()) {
    // Relies on every entry of the menu bar having a menu; for a plain action menu() would be
    // null.
    for (QAction* item : menu->menu()->actions()) {
      if (item->text() == QStringLiteral("&About tavo...")) about = item;
    }
  }
  ASSERT_NE(about, nullptr);

  QString title;
  QStringList texts;
  // Stays false if the dialog has no OK button, so the final check covers a missing button as well
  // as one that does not close the box.
  bool closed = false;
  // Registered before the action is triggered, since the dialog runs inside that call. The locals
  // are captured by reference and read once it has returned.
  testing::OnNextModal([&](QWidget* modal) {
    title = modal->windowTitle();
    for (const QLabel* label : modal->findChildren<QLabel*>()) texts << label->text();
    for (QPushButton* button : modal->findChildren<QPushButton*>()) {
      if (button->text() == QStringLiteral("OK")) {
        button->click();
        closed = !modal->isVisible();
      }
    }
  });
  about->trigger();
  EXPECT_EQ(title, QStringLiteral("About tavo"));
  // contains() wants a label with exactly this text, while filter() below matches part of a label,
  // and a size of 1 means just one label has it.
  EXPECT_TRUE(texts.contains(QStringLiteral("tavo Version 3.2")));
  // What tavo is and where to read how to use it.
  EXPECT_TRUE(texts.filter(QStringLiteral("species-accumulation curves")).size() == 1);
  EXPECT_TRUE(texts.filter(QStringLiteral("README.md")).size() == 1);
  EXPECT_TRUE(closed);
}

// Enter in an edit box takes the value and nothing else, Escape does not
// close the main window; Ctrl+Q does, as the close button does.
TEST(MainWindowKeys, EnterAndEscapeKeepTheWindowCtrlQCloses) {
  MainWindow window;
  window.show();
  window.activateWindow();
  // Keyboard focus and shortcuts need an active window, so the test stops here if the platform
  // does not activate it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QLineEdit* runs = window.Actions()->RunsBox();
  runs->setFocus();
  // With the text selected, the typed digits replace the initial 1 instead of being added to it.
  runs->selectAll();
  QTest::keyClicks(runs, QStringLiteral("20"));
  // Qt tells the main Return key from the keypad's Enter, so both are tried.
  QTest::keyClick(runs, Qt::Key_Return);
  QTest::keyClick(runs, Qt::Key_Enter);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(runs->text(), QStringLiteral("20"));
  // Sent to the edit box first and then to the window itself, so neither path may close it.
  QTest::keyClick(runs, Qt::Key_Escape);
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.QuitAction()->shortcut().toString(), QStringLiteral("Ctrl+Q"));
  // Sent to the native window handle, so the key goes through Qt's normal input path with its
  // shortcut matching, not straight to one widget.
  QTest::keyClick(window.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window.isVisible());
}

// A close asked for while a command waits on a modal box (here the
// confirmation of "Shuffle only pooled", asked for by a Run) asks whether
// to stop the Run; once stopped and closed, nothing of it is written.
TEST(MainWindowClosing, CloseDuringTheConfirmationStopsTheRun) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  MainWindow window;
  window.show();
  ASSERT_TRUE(window.LoadFile(WriteSurvey(dir, "three.prn")));
  // The two shuffles and the pooled-only option together make Run ask for confirmation, the modal
  // box this test needs.
  window.Actions()->ShuffleSamplesBox()->click();
  window.Actions()->ShuffleIndividualsBox()->click();
  window.Advanced()->ShuffleOnlyPooledBox()->click();

  QString question, stopQuestion;
  testing::OnNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    // An assertion inside a lambda leaves only the lambda; the test body goes on after the click
    // on Run.
    ASSERT_NE(box, nullptr);
    question = box->text();
    // A second answer is set up while the first box is still open, because the close on the next
    // line asks its own question and waits for it.
    testing::AnswerNextMessageBox(&stopQuestion, QMessageBox::Yes);
    window.close();
    // The confirmation is still open after the close request; it must be dismissed so that the Run
    // waiting on it can return and end.
    box->button(QMessageBox::Cancel)->click();
  });
  window.Actions()->RunButton()->click();
  // Waits instead of checking at once, so the window may also disappear some time after the click
  // has returned.
  ASSERT_TRUE(testing::WaitUntil([&] { return !window.isVisible(); }));
  EXPECT_TRUE(question.startsWith(QStringLiteral("You have selected Shuffle Only Pooled")));
  EXPECT_EQ(stopQuestion, QStringLiteral("A Run is working. Stop it and quit?"));
  EXPECT_FALSE(window.RunWorking());
}

TEST(MainWindowAbout, TheBoxIsWideEnoughForItsTitle) {
  MainWindow window;
  // Declared after its parent window, so it is destroyed first and the parent does not try to
  // delete an object on the stack.
  AboutBox about(&window);
  // Shown without a modal loop, so the test runs on; its width is read after showing, when the
  // layout has sized it.
  about.show();
  // Measured in the dialog's font, with 100 pixels to spare beyond the text for the rest of the
  // title bar.
  EXPECT_GT(about.width(), about.fontMetrics().horizontalAdvance(about.windowTitle()) + 100);
}

}  // namespace
}  // namespace tavo
