/*
 * Sends printf-style messages into a MessageLog and checks the returned character counts, the
 * stored lines, the joined text and the pieces handed to a listener. The order of calls matters in
 * the line test, because a message without a final line feed is continued by the next one.
 * Printing to a DebugFile that was never opened is covered too.
 */
#include "core/message_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/debug_file.h"

namespace tavo {
namespace {

TEST(LogPrintf, ReturnsTheFormattedCount) {
  MessageLog log;
  // The count includes the line feed: "Run == 3." has 9 characters, and the line feed makes 10.
  EXPECT_EQ(LogPrintf(log, "Run == %d.\n", 3), 10);
  const std::string big(100000, 'x');
  EXPECT_EQ(LogPrintf(log, "%s", big.c_str()), 100000);
}

// Every line of a message is kept; one without a final line feed stays open
// for the next message, and listeners see the pieces as they come.
TEST(MessageLog, KeepsEveryLineAndContinuesAnOpenOne) {
  MessageLog log;
  std::vector<std::string> pieces;
  log.SetListener([&](const std::string& piece) { pieces.push_back(piece); });
  LogPrintf(log, "one\ntwo\n");
  LogPrintf(log, "Run using infile %s complete.\n\n", "a.prn");
  LogPrintf(log, "1000 ");
  LogPrintf(log, "no break\n..continued");
  EXPECT_TRUE(log.LastLineOpen());
  LogPrintf(log, " here\n");
  EXPECT_FALSE(log.LastLineOpen());
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"one", "two", "Run using infile a.prn complete.",
                                                   "", "1000 no break", "..continued here"}));
  EXPECT_EQ(log.Text(),
            "one\ntwo\nRun using infile a.prn complete.\n\n1000 no break\n"
            "..continued here\n");
  // Pieces are cut after each line feed but not joined across calls: "1000 " and "no break" arrive
  // separately here, though Lines() holds them as one line.
  EXPECT_EQ(pieces,
            (std::vector<std::string>{"one\n", "two\n", "Run using infile a.prn complete.\n", "\n",
                                      "1000 ", "no break\n", "..continued", " here\n"}));
  EXPECT_EQ(log.Text().find('\r'), std::string::npos);
}

TEST(DebugPrintf, WritesNothingBeforeTheFileIsOpened) {
  DebugFile debug;
  EXPECT_EQ(DebugPrintf(debug, "x=%d\n", 1), -1);
}

}  // namespace
}  // namespace tavo
