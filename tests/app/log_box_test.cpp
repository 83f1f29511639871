#include "app/log_box.h"

#include <gtest/gtest.h>

#include <string>

#include "core/message_log.h"
#include "tests/app/qt_test_support.h"

namespace tavo {
namespace {

// The box must show exactly the model's text (CR LF as one break) through
// appends that continue a line and through the 50-line trims.
TEST(LogBox, MirrorsTheModelThroughAppendsAndTrims) {
  MessageLog log;
  LogBox box;
  int trims = 0;
  log.SetListener([&](std::size_t trimmed, const std::string& appended) {
    trims += trimmed > 0;
    box.Mirror(log, trimmed, appended);
  });
  LogPrintf(log, "no break ");
  LogPrintf(log, "continued\n");
  EXPECT_EQ(box.toPlainText().toStdString(), "no break continued\n");

  const std::string line(98, 'a');
  for (int i = 0; i < 700; ++i) LogPrintf(log, "%03d%s\n", i, line.c_str());
  EXPECT_GE(trims, 2);
  EXPECT_EQ(box.toPlainText(), ViewText(log.Text()));
  EXPECT_TRUE(box.toPlainText().endsWith(QStringLiteral("699") + QString::fromStdString(line) +
                                         QStringLiteral("\n")));
  EXPECT_TRUE(box.isReadOnly());
}

}  // namespace
}  // namespace tavo
