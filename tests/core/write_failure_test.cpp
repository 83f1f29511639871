// The files the core writes, on a disk without room: the log names the file
// once, not once per line, and the work goes on.

#include "core/write_failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input_file.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

class CoreWriteFailure : public ::testing::TestWithParam<FullKind> {};

std::vector<std::string> LinesWith(const MessageLog& log, const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& line : log.Lines())
    if (line.find(part) != std::string::npos) found.push_back(line);
  return found;
}

// The quadrat file is asked for (the auxiliary files are on), so it is
// listed as unwritten; the data set itself loads.
TEST_P(CoreWriteFailure, QuadratFileIsNamedOnceAndTheLoadGoesOn) {
  FullFolder folder(GetParam());
  TAVO_SKIP_WITHOUT(folder);
  const std::string prn = (folder.Path() / "three.prn").string();
  std::ofstream(prn) << "Three species\n3 2\n1 0 2\n0 0 5\n";
  folder.Fill();
  const std::string vec = folder.PathFor("three.vec");

  MessageLog log;
  const std::optional<DataSet> G = LoadDataSet(prn, {true, {}}, log);
  ASSERT_TRUE(G);
  EXPECT_EQ(LinesWith(log, "three.vec"),
            std::vector<std::string>{"Error writing file '" + vec + "'."});
  EXPECT_EQ(log.UnwrittenFiles(), std::vector<std::string>{vec});
  EXPECT_EQ(G->TotalInds, 8);
}

// The trace is only warned of, once per opened file however many lines
// failed, and it is not listed among the files asked for.
TEST_P(CoreWriteFailure, DebugFileIsWarnedOfOncePerOpening) {
  FullFolder folder(GetParam());
  TAVO_SKIP_WITHOUT(folder);
  folder.Fill();
  const std::string path = folder.PathFor("tavo.dbg");
  DebugFile debug(path);
  MessageLog log;
  for (int opening = 0; opening < 2; ++opening) {
    debug.Open();
    ASSERT_TRUE(debug.IsOpen());
    for (int i = 0; i < 2000; ++i) DebugPrintf(debug, "....fit trace line %d\n", i);
    EXPECT_FALSE(debug.Flush());
    ReportDebugFileFailure(debug, log);
    ReportDebugFileFailure(debug, log);
  }
  const std::string warning =
      "Warning: could not write " + path + "; the debug trace is incomplete.";
  EXPECT_EQ(LinesWith(log, "Warning"), (std::vector<std::string>{warning, warning}));
  EXPECT_TRUE(log.UnwrittenFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Places, CoreWriteFailure,
                         ::testing::Values(FullKind::kTmpfs, FullKind::kDevFull), FullKindName);

// A debug file that takes its writes is never warned of.
TEST(DebugFileFailure, NoWarningWhenTheTraceIsWritten) {
  TempDir dir;
  DebugFile debug((dir.Path() / "tavo.dbg").string());
  debug.Open();
  DebugPrintf(debug, "a line\n");
  MessageLog log;
  ReportDebugFileFailure(debug, log);
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(ReadFile((dir.Path() / "tavo.dbg").string()), "a line\n");
}

}  // namespace
}  // namespace tavo
