#include "core/report_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

class ReplaceFileContentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tavo_report_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::size_t EntriesInDir() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
  }

  fs::path dir;
  MessageLog log;
};

TEST_F(ReplaceFileContentsTest, WritesANewFileAndReplacesAnOldOne) {
  const fs::path target = dir / "temp0.out";
  ASSERT_TRUE(ReplaceFileContents(target.string(), "first\n", log));
  EXPECT_EQ(ReadFile(target), "first\n");
  ASSERT_TRUE(ReplaceFileContents(target.string(), "second, longer\n", log));
  EXPECT_EQ(ReadFile(target), "second, longer\n");
  EXPECT_EQ(EntriesInDir(), 1u);
  EXPECT_TRUE(log.Text().empty());
  const auto perms = fs::status(target).permissions();
  EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none);
}

TEST_F(ReplaceFileContentsTest, MissingDirectoryIsReportedByName) {
  const std::string target = (dir / "no_such_dir" / "temp0.out").string();
  EXPECT_FALSE(ReplaceFileContents(target, "text", log));
  EXPECT_EQ(log.Text(), "Error opening file '" + target + "' for writing.\n");
}

// A target that cannot be replaced (here a directory of that name) keeps what
// it was, and no temporary file is left behind.
TEST_F(ReplaceFileContentsTest, FailedReplaceLeavesTargetAndNoTemporaryFile) {
  const fs::path target = dir / "temp0.out";
  fs::create_directories(target / "inside");
  EXPECT_FALSE(ReplaceFileContents(target.string(), "text", log));
  EXPECT_EQ(log.Text(), "Error writing file '" + target.string() + "'.\n");
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_EQ(EntriesInDir(), 1u);
}

// A report written in pieces shows nothing at its path until it is whole:
// the file of an earlier job stays as it was while the pieces come, and
// for good when the job ends without committing.
TEST_F(ReplaceFileContentsTest, StreamedReportAppearsOnlyWhenCommitted) {
  const fs::path target = dir / "ps_curves.csv";
  ASSERT_TRUE(ReplaceFileContents(target.string(), "earlier job\n", log));
  {
    StreamedReportFile abandoned(target.string());
    abandoned.Append("half of a ");
  }
  EXPECT_EQ(ReadFile(target), "earlier job\n");
  EXPECT_EQ(EntriesInDir(), 1u);
  StreamedReportFile file(target.string());
  for (const char* piece : {"head\n", "row 1\n", "", "row 2\n"}) file.Append(piece);
  EXPECT_EQ(ReadFile(target), "earlier job\n");
  ASSERT_TRUE(file.Commit(log));
  EXPECT_EQ(ReadFile(target), "head\nrow 1\nrow 2\n");
  EXPECT_EQ(EntriesInDir(), 1u);
  EXPECT_TRUE(log.Text().empty());
}

TEST_F(ReplaceFileContentsTest, StreamedReportThatCannotBeOpenedIsNamedAtCommit) {
  const std::string target = (dir / "no_such_dir" / "ps_curves.csv").string();
  StreamedReportFile file(target);
  file.Append("row\n");
  EXPECT_TRUE(log.Text().empty());
  EXPECT_FALSE(file.Commit(log));
  EXPECT_EQ(log.Text(), "Error opening file '" + target + "' for writing.\n");
}

}  // namespace
}  // namespace tavo
