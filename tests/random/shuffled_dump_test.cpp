/*
 * Checks the text of the shuffled-table dump and its way to disk. The text is spelled out once,
 * and the file test then compares the file with the same text function, so layout and writing are
 * tested apart. Failures are provoked by a folder that does not exist and by full disks; both must
 * return false and log one warning.
 */
#include "random/shuffled_dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/full_disk.h"

namespace tavo {
namespace {

// Column 1 is zero in each row and its proportion is 0.0, so the row {3, 0, 1, 0} is printed as "3
// 1 0 ". The proportions are column sums over the total of 16, as in 4 / 16 = 0.25.
const Table kTable = {{3, 0, 1, 0}, {0, 0, 4, 2}, {1, 0, 0, 5}};
const std::vector<double> kProportions = {0.25, 0.0, 0.3125, 0.4375};

TEST(ShuffledDump, LeavesOutAbsentSpeciesAndEndsEveryValueWithABlank) {
  EXPECT_EQ(ShuffledDumpText(kTable, 3, 4, kProportions),
            "TAVO shuffled file. Printed for debug purposes.\n"
            "3 3\n"
            "3 1 0 \n"
            "0 4 2 \n"
            "1 0 5 \n");
}

TEST(ShuffledDump, WritesTheFileAndReportsOneThatCannotBeOpened) {
  MessageLog log;
  const std::string path = ::testing::TempDir() + "shuf.prn";
  ASSERT_TRUE(WriteShuffledDump(log, path, kTable, 3, 4, kProportions));
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), ShuffledDumpText(kTable, 3, 4, kProportions));
  std::remove(path.c_str());
  EXPECT_EQ(log.Text(), "");

  const std::string bad = ::testing::TempDir() + "no-such-dir/shuf.prn";
  EXPECT_FALSE(WriteShuffledDump(log, bad, kTable, 3, 4, kProportions));
  EXPECT_EQ(log.Text(), "Warning: could not write " + bad + "; the shuffled table is not saved.\n");
}

class ShuffledDumpOnAFullDisk : public ::testing::TestWithParam<FullKind> {};

// Named once, however many lines failed, and listed as a file not written.
TEST_P(ShuffledDumpOnAFullDisk, IsNamedOnceAndListedAsUnwritten) {
  FullFolder folder(GetParam());
  TAVO_SKIP_WITHOUT(folder);
  folder.Fill();
  const std::string path = folder.PathFor("shuf.prn");
  // Two hundred rows of six-digit values give many lines that can fail, yet one warning is
  // expected.
  const Table wide(200, std::vector<std::int32_t>(4, 123456));
  MessageLog log;
  EXPECT_FALSE(WriteShuffledDump(log, path, wide, 200, 4, kProportions));
  EXPECT_EQ(log.Text(),
            "Warning: could not write " + path + "; the shuffled table is not saved.\n");
  EXPECT_EQ(log.UnwrittenFiles(), std::vector<std::string>{path});
}

INSTANTIATE_TEST_SUITE_P(Places, ShuffledDumpOnAFullDisk,
                         ::testing::Values(FullKind::kTmpfs, FullKind::kDevFull), FullKindName);

}  // namespace
}  // namespace tavo
