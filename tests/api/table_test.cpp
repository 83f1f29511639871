// A data set read from a table file, and written as each format tavo
// writes and read back.

#include "tavo/table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tavo/data_set.h"
#include "tavo/load.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

DataSet Survey() {
  const std::vector<std::int64_t> cells{3, 0, 1, 0, 2, 5, 1, 1, 0, 0, 4, 2};  // 3 x 4
  return DataSetFromCounts(cells, 3, 4, {"pond", {"north", "east", "south"}, {"a", "b", "c", "d"}})
      .data;
}

DataSet ReadBack(const fs::path& path) {
  MessageLog log;
  std::optional<DataSet> data = LoadDataSet(path.string(), {}, log);
  EXPECT_TRUE(data.has_value()) << path << "\n" << log.Text();
  return data ? std::move(*data) : DataSet{};
}

TEST(WriteTableFile, EachEndingReadsBackAsTheSameSurvey) {
  const TempDir dir;
  const DataSet survey = Survey();
  // The ending decides the format, in any case.
  for (const char* name : {"t.prn", "t.CSV", "t.biom", "t.vec"}) {
    MessageLog log;
    ASSERT_TRUE(WriteTableFile(survey, (dir.Path() / name).string(), log)) << name << log.Text();
    EXPECT_EQ(log.Text(), "") << name;
    const DataSet back = ReadBack(dir.Path() / name);
    EXPECT_EQ(back.SampleSizes, survey.SampleSizes) << name;
    if (std::string(name) != "t.vec") {
      EXPECT_EQ(back.Matrix, survey.Matrix) << name;
      EXPECT_EQ(back.RelAbund, survey.RelAbund) << name;
      continue;
    }
    // A vector file holds the relative abundances to six decimals.
    EXPECT_TRUE(back.IsVectorInput);
    ASSERT_EQ(back.RelAbund.size(), survey.RelAbund.size());
    for (std::size_t s = 0; s < back.RelAbund.size(); ++s)
      EXPECT_NEAR(back.RelAbund[s], survey.RelAbund[s], 5e-7) << s;
  }
}

TEST(WriteTableFile, RefusesWhatTheFormatCannotHoldAndWritesNothing) {
  const TempDir dir;
  const std::string vectorPath = (dir.Path() / "v.vec").string();
  MessageLog written;
  ASSERT_TRUE(WriteTableFile(Survey(), vectorPath, written)) << written.Text();
  const DataSet vector = ReadBack(vectorPath);
  const std::string noCounts =
      "Error: a vector file holds no counts per sample and species; it converts only to .vec.\n";
  struct Case {
    const DataSet& data;
    const char* name;
    std::string log;
  } const cases[] = {
      {vector, "v.prn", noCounts},
      {vector, "v.biom", noCounts},
      {vector, "v.csv", noCounts},
      {Survey(), "t.xls",
       "Error: '" + (dir.Path() / "t.xls").string() + "' must end in .prn, .vec, .csv or .biom.\n"},
  };
  for (const Case& c : cases) {
    const fs::path path = dir.Path() / c.name;
    MessageLog log;
    EXPECT_FALSE(WriteTableFile(c.data, path.string(), log)) << c.name;
    EXPECT_EQ(log.Text(), c.log) << c.name;
    EXPECT_FALSE(fs::exists(path)) << c.name;
  }
  MessageLog log;
  EXPECT_FALSE(CheckTableFileName("survey.xlsx", log));
  EXPECT_TRUE(CheckTableFileName("survey.BIOM", log));
  EXPECT_EQ(log.Text(), "Error: 'survey.xlsx' must end in .prn, .vec, .csv or .biom.\n");
}

// A write that fails for want of room, in any format (the BIOM file is the
// one the HDF5 library makes), leaves the file of an earlier write as it
// was, no temporary file beside it, and names the file.
TEST(WriteTableFile, AWriteThatFailsLeavesTheEarlierFile) {
  const TempDir dir;
  for (const char* name : {"t.biom", "t.csv", "t.prn", "t.vec"}) {
    const fs::path path = dir.Path() / name;
    MessageLog earlier;
    ASSERT_TRUE(WriteTableFile(Survey(), path.string(), earlier)) << name << earlier.Text();
    const std::string before = ReadFile(path.string());
    MessageLog log;
    {
      const FileSizeLimit room(16);  // less than the smallest of the four files
      EXPECT_FALSE(WriteTableFile(Survey(), path.string(), log)) << name;
    }
    EXPECT_EQ(log.Text(), "Error writing file '" + path.string() + "'.\n") << name;
    EXPECT_EQ(log.UnwrittenFiles(), std::vector<std::string>{path.string()}) << name;
    EXPECT_EQ(ReadFile(path.string()), before) << name;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1) << name;
    fs::remove(path);
  }
}

// What a binding raises for a table it cannot load: the reason, without the
// progress lines around it.
TEST(LoadFailureText, IsTheLogLessItsProgress) {
  const TempDir dir;
  MessageLog log;
  EXPECT_FALSE(LoadDataSet(dir.Write("bad.csv", "site,a,b\nx,1,2.5\n"), {}, log));
  EXPECT_EQ(log.Text(),
            "..Reading input table...\n"
            "Error: line 2, column 3: the count '2.5' is not a whole number.\n");
  EXPECT_EQ(LoadFailureText(log),
            "Error: line 2, column 3: the count '2.5' is not a whole number.");

  MessageLog lines;
  AppendLines(lines, {"..Reading", "Error: one", "....more", "", "Note: two"});
  EXPECT_EQ(LoadFailureText(lines), "Error: one\nNote: two");
}

}  // namespace
}  // namespace tavo
