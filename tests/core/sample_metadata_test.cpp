/*
 * Checks how metadata text becomes a table of samples and columns, and how that table then splits
 * a data set into groups. Text goes through ReadSampleMetadata into a SampleMetadata, which
 * GroupSamples joins to the rows of DataSet::Matrix to fill a SampleGrouping. Refusals and notes
 * are compared as whole log texts, so a change of wording, plural or line number fails here. Each
 * case starts with a fresh MessageLog, since messages add up in it.
 */
#include "core/sample_metadata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sample_groups.h"

namespace tavo {
namespace {

struct LayoutCase {
  const char* name;
  std::string text;
};

class MetadataLayouts : public ::testing::TestWithParam<LayoutCase> {};

// Two samples with a habitat and a pH, however the file was written.
TEST_P(MetadataLayouts, ReadAsTheSameMetadata) {
  MessageLog log;
  SampleMetadata m;
  ASSERT_TRUE(ReadSampleMetadata(GetParam().text, m, log)) << log.Text();
  EXPECT_EQ(m.columns, (std::vector<std::string>{"habitat", "pH"}));
  EXPECT_EQ(m.samples, (std::vector<std::string>{"plot \"A\"", "b"}));
  // Cells stay text, so the pH is "5.1" and not a number, and an absent cell reads as an empty
  // string.
  EXPECT_EQ(m.values, (std::vector<std::vector<std::string>>{{"forest", "5.1"}, {"", ""}}));
}

// The layouts differ in what must be undone: comment lines around the header and between rows, a
// row "b" that stops before its last cells, quotes doubled or escaped by a backslash, and a header
// one cell shorter than its rows because the sample column has no name.
const LayoutCase kLayouts[] = {
    {"Qiime2WithTypesAndComments",
     "# made, by hand; with commas\n#SampleID\thabitat\tpH\n#q2:types\tcategorical\tnumeric\n"
     "plot \"A\"\tforest\t5.1\n# a comment between rows\nb\n"},
    {"Qiime2LowerCaseId", "sample-id\thabitat\tpH\nplot \"A\"\tforest\t5.1\nb\t\t\n"},
    {"PandasCsv", "\xEF\xBB\xBFsample,habitat,pH\n\"plot \"\"A\"\"\",forest,5.1\nb,,\n"},
    {"RWriteTableShorterHeader",
     "\"habitat\" \"pH\"\n\"plot \\\"A\\\"\" \"forest\" 5.1\n\"b\" \"\" \"\"\n"},
};

// The names become parts of test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, MetadataLayouts, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadSampleMetadata, RefusesWhatIsNoMetadataTable) {
  const std::pair<std::string, std::string> cases[] = {
      {"id,habitat\n# no rows\n", "Error: the metadata file holds no row of samples.\n"},
      {"id,habitat\na,forest\na,meadow\n",
       "Error: metadata file, line 3: sample 'a' has a second row.\n"},
      {"id,habitat\na,forest\nb,meadow,5\n",
       "Error: metadata file, line 3: 3 cells in this row where the header has 2.\n"},
      {"id,habitat\n\"a,forest\n",
       "Error: metadata file, line 2, column 1: a quoted cell has no closing quote.\n"},
  };
  for (const auto& [text, message] : cases) {
    MessageLog log;
    SampleMetadata m;
    EXPECT_FALSE(ReadSampleMetadata(text, m, log)) << text;
    EXPECT_EQ(log.Text(), message) << text;
    // Holds even where a good row "a" came before the bad line.
    EXPECT_TRUE(m.samples.empty());
  }
}

// Samples are matched by name, or by their number when the data set names
// none; groups come in the order of their first sample.
TEST(GroupSamples, GroupsTheSamplesOfTheDataSetByTheColumn) {
  MessageLog log;
  SampleMetadata m;
  ASSERT_TRUE(ReadSampleMetadata("id,habitat\n3,bog\n1,meadow\n2,\n4,meadow\n9,forest\n", m, log));
  DataSet data;
  data.Matrix = {{1}, {1}, {1}, {1}};
  SampleGrouping g;
  ASSERT_TRUE(GroupSamples(data, m, "habitat", g, log));
  ASSERT_EQ(g.groups.size(), 2u);
  EXPECT_EQ(g.groups[0].value, "meadow");
  // Indices count from 0, so samples 1 and 4 become 0 and 3. Meadow leads although bog is the
  // file's first row, because the data set's order decides.
  EXPECT_EQ(g.groups[0].samples, (std::vector<std::int32_t>{0, 3}));
  EXPECT_EQ(g.groups[1].value, "bog");
  EXPECT_EQ(g.groups[1].samples, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(g.valueOf, (std::vector<std::string>{"meadow", "", "bog", "meadow"}));
  EXPECT_EQ(log.Text(),
            "Note: 1 metadata row for samples not in the table is ignored.\n"
            "Note: 1 sample with no value of habitat left out: 2.\n");
}

// The refusal names the missing samples, the first ten of a longer list and
// the count of the rest.
TEST(GroupSamples, NamesAtMostTenMissingSamples) {
  const struct {
    int samples;
    const char* line;
  } kCases[] = {
      {1, "Error: the metadata file has no row for sample 2 of the table.\n"},
      {10,
       "Error: the metadata file has no row for samples 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 of the "
       "table.\n"},
      {11,
       "Error: the metadata file has no row for samples 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 1 "
       "more of the table.\n"},
      {2000,
       "Error: the metadata file has no row for samples 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and "
       "1990 more of the table.\n"},
  };
  for (const auto& c : kCases) {
    MessageLog log;
    SampleMetadata m;
    ASSERT_TRUE(ReadSampleMetadata("id,habitat\n1,bog\n", m, log));
    DataSet data;
    // One row more than are missing, as sample 1 has metadata: 11 missing makes 12 rows, of which
    // 2 to 11 are named and 12 is the "1 more".
    data.Matrix.assign(static_cast<std::size_t>(c.samples) + 1, {1});
    SampleGrouping g;
    EXPECT_FALSE(GroupSamples(data, m, "habitat", g, log));
    EXPECT_EQ(log.Text(), c.line) << c.samples << " missing";
  }
}

}  // namespace
}  // namespace tavo
