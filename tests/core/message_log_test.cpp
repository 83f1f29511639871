#include "core/message_log.h"

#include <gtest/gtest.h>

#include <string>

#include "core/debug_file.h"

namespace tavo {
namespace {

TEST(LogPrintf, AppendsFirstLineWithCrLfAndReturnsFormattedCount) {
  MessageLog log;
  EXPECT_EQ(LogPrintf(log, "Run == %d.\n", 3), 10);
  EXPECT_EQ(log.Text(), "Run == 3.\r\n");
  EXPECT_EQ(log.RunningLength(), 11u);
}

TEST(LogPrintf, KeepsOnlyTheFirstLineAndContinuesUnterminatedLines) {
  MessageLog log;
  LogPrintf(log, "one\ntwo\n");
  LogPrintf(log, "Run using infile %s complete.\n\n", "a.prn");
  LogPrintf(log, "no break ");
  LogPrintf(log, "continued\n");
  EXPECT_EQ(log.Text(), "one\r\nRun using infile a.prn complete.\r\nno break continued\r\n");
  EXPECT_EQ(log.LineCount(), 4);
}

TEST(LogPrintf, HandlesMessagesOfAnyLength) {
  MessageLog log;
  const std::string big(100000, 'x');
  EXPECT_EQ(LogPrintf(log, "%s", big.c_str()), 100000);
}

TEST(MessageLog, TrimsTheFiftyOldestLinesAtTheTextLimit) {
  MessageLog log;
  const std::string line(98, 'a');  // 100 characters with CR LF
  for (int i = 0; i < 299; ++i) LogPrintf(log, "%s\n", line.c_str());
  EXPECT_EQ(log.RunningLength(), 29900u);
  EXPECT_EQ(log.LineCount(), 300);  // 299 lines and the empty last one
  LogPrintf(log, "%s\n", line.c_str());
  EXPECT_EQ(log.RunningLength(), 25000u);
  EXPECT_EQ(log.Text().size(), 25000u);
  EXPECT_EQ(log.LineCount(), 251);
}

TEST(MessageLog, TrimOfAShortBoxEmptiesItAndCountsOnlyTheNewMessage) {
  MessageLog log;
  const std::string long_line(29995, 'b');
  LogPrintf(log, "%s\n", long_line.c_str());
  LogPrintf(log, "next\n");
  EXPECT_EQ(log.Text(), "next\r\n");
  EXPECT_EQ(log.RunningLength(), 6u);
}

TEST(DebugPrintf, WritesNothingBeforeTheFileIsOpened) {
  DebugFile debug;
  EXPECT_EQ(DebugPrintf(debug, "x=%d\n", 1), -1);
}

}  // namespace
}  // namespace tavo
