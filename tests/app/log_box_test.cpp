#include "app/log_box.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <string>

#include "app/log_box_text.h"
#include "core/message_log.h"
#include "tests/app/qt_test_support.h"

namespace tavo {
namespace {

TEST(LogBoxText, ShowsTheFirstLineOfAMessageWithCrLf) {
  LogBoxText box;
  EXPECT_EQ(box.Append("Run == 3.\n"), 0u);
  EXPECT_EQ(box.Text(), "Run == 3.\r\n");
  EXPECT_EQ(box.RunningLength(), 11u);
  box.Append("one\ntwo\n");
  box.Append("Run using infile a.prn complete.\n\n");
  box.Append("no break ");
  box.Append("continued\n");
  EXPECT_EQ(box.Text(),
            "Run == 3.\r\none\r\nRun using infile a.prn complete.\r\nno break continued\r\n");
  EXPECT_EQ(box.LineCount(), 5);
}

TEST(LogBoxText, TrimsTheFiftyOldestLinesAtTheTextLimit) {
  LogBoxText box;
  const std::string line(98, 'a');  // 100 characters with CR LF
  for (int i = 0; i < 299; ++i) EXPECT_EQ(box.Append(line + "\n"), 0u);
  EXPECT_EQ(box.RunningLength(), 29900u);
  EXPECT_EQ(box.LineCount(), 300);  // 299 lines and the empty last one
  EXPECT_EQ(box.Append(line + "\n"), 5000u);
  EXPECT_EQ(box.RunningLength(), 25000u);
  EXPECT_EQ(box.Text().size(), 25000u);
  EXPECT_EQ(box.LineCount(), 251);
}

TEST(LogBoxText, TrimOfAShortBoxEmptiesItAndCountsOnlyTheNewMessage) {
  LogBoxText box;
  box.Append(std::string(29995, 'b') + "\n");
  box.Append("next\n");
  EXPECT_EQ(box.Text(), "next\r\n");
  EXPECT_EQ(box.RunningLength(), 6u);
}

// The box must show its text (CR LF as one break) through appends that
// continue a line and through the 50-line trims, fed line by line by a
// session's log.
TEST(LogBox, ShowsTheLogThroughAppendsAndTrims) {
  MessageLog log;
  LogBox box;
  log.SetListener([&](const std::string& piece) { box.Append(piece); });
  LogPrintf(log, "no break ");
  LogPrintf(log, "continued\nsecond line\n");
  EXPECT_EQ(box.toPlainText().toStdString(), "no break continued\nsecond line\n");

  const std::string line(98, 'a');
  for (int i = 0; i < 700; ++i) LogPrintf(log, "%03d%s\n", i, line.c_str());
  EXPECT_LT(box.Text().size(), LogBoxText::kTextLimit);
  EXPECT_EQ(box.toPlainText(), ViewText(box.Text()));
  EXPECT_TRUE(box.toPlainText().endsWith(QStringLiteral("699") + QString::fromStdString(line) +
                                         QStringLiteral("\n")));
  EXPECT_TRUE(box.isReadOnly());
}

// New lines bring the end into view, unless the user scrolled back: then
// the box keeps their place. Tables keep one row a line, and their columns
// line up: every character takes the same advance (whether or not the face
// is flagged fixed-pitch, which some equal-advance faces are not).
TEST(LogBox, FollowsNewLinesUnlessScrolledBack) {
  MessageLog log;
  LogBox box;
  box.resize(300, 120);
  box.show();
  log.SetListener([&](const std::string& piece) { box.Append(piece); });
  for (int i = 0; i < 40; ++i) LogPrintf(log, "line %d\n", i);
  testing::Settle();
  QScrollBar& bar = *box.verticalScrollBar();
  EXPECT_EQ(bar.value(), bar.maximum());
  bar.setValue(3);
  const QString row =
      QStringLiteral("  Order  Observed  Estimate  s.e.  Lower  Upper  (a wide table row)");
  LogPrintf(log, "%s\n", row.toStdString().c_str());
  testing::Settle();
  EXPECT_EQ(bar.value(), 3);
  const QTextBlock shown = box.document()->findBlockByNumber(40);
  ASSERT_EQ(shown.text(), row);
  EXPECT_EQ(shown.layout()->lineCount(), 1);
  const QFontMetricsF metrics(box.font());
  for (const QChar c : QStringLiteral("iWm0.|_ "))
    EXPECT_EQ(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QLatin1Char('0')))
        << c.toLatin1();
  bar.setValue(bar.maximum());
  LogPrintf(log, "last\n");
  testing::Settle();
  EXPECT_EQ(bar.value(), bar.maximum());
}

}  // namespace
}  // namespace tavo
