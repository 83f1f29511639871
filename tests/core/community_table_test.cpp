/*
 * Checks that ReadCommunityTable turns the text of a species table into one matrix with samples in
 * rows, or refuses it with one exact log message. The case tables feed two parameterised suites:
 * one compares differently laid out texts with kSurvey, the other compares refused texts with
 * their full log. The remaining tests set TableOptions by hand to cover missing counts and the
 * question about orientation, and try the file name check. The shared constants are initialised in
 * the order they are written, so a string used inside a case table has to stand above it.
 */
#include "core/community_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

using namespace std::string_literals;

// One survey of 3 samples and 4 species, the way different programs save it.
const Table kSurvey = {{3, 0, 1, 0}, {0, 2, 0, 4}, {1, 1, 0, 0}};
// Row i of kSurvey belongs to kSamples[i] and column j to kSpecies[j]: s2 has 4 individuals of
// Nebria, the last cell of the second row.
const std::vector<std::string> kSamples = {"s1", "s2", "s3"};
// The blank inside the first name matters: in the blank-separated layout the quotes alone keep it
// one cell, and in the tab layout it must not be taken for the delimiter.
const std::vector<std::string> kSpecies = {"Carabus nemoralis", "Poecilus", "Amara", "Nebria"};

// Two bools in a row are easy to swap: the first turns the table, the second fills its gaps. The
// other options keep their defaults.
TableOptions Options(bool speciesInRows, bool naAsZero) {
  TableOptions options;
  options.speciesInRows = speciesInRows;
  options.naAsZero = naAsZero;
  return options;
}

// The last three members have defaults, so a case spells out just what departs from a table with
// samples in rows and both kinds of names.
struct LayoutCase {
  const char* name;
  std::string text;
  TableOptions options = {};
  // False means that the text carries no sample names, and the reader must then return an empty
  // list instead of inventing names.
  bool sampleNames = true;
  bool speciesNames = true;
};

class SurveyLayouts : public ::testing::TestWithParam<LayoutCase> {};

// The log must stay empty on success, so a layout that is read correctly but with a message fails
// here too. The ASSERT ends the test before a table that was not filled is compared.
TEST_P(SurveyLayouts, ReadAsTheSameTable) {
  const LayoutCase& c = GetParam();
  MessageLog log;
  CommunityTable table;
  ASSERT_TRUE(ReadCommunityTable(c.text, c.options, table, log)) << log.Text();
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(table.matrix, kSurvey);
  EXPECT_EQ(table.sampleNames, c.sampleNames ? kSamples : std::vector<std::string>{});
  EXPECT_EQ(table.speciesNames, c.speciesNames ? kSpecies : std::vector<std::string>{});
}

// In RWriteTableTabs the header has 4 cells and the rows have 5, so the first cell of a row is its
// sample name. In Transposed the row "Nebria,0,4,0" has to become the last matrix column, 0, 4, 0
// from top to bottom. The semicolon case also holds a blank line and a row of bare delimiters, and
// neither may become a sample.
const LayoutCase kLayouts[] = {
    {"RWriteCsv",
     "\"\",\"Carabus nemoralis\",\"Poecilus\",\"Amara\",\"Nebria\"\n"
     "\"s1\",3,0,1,0\n\"s2\",0,2,0,4\n\"s3\",1,1,0,0\n"},
    {"RWriteTableTabs",  // the header is one field shorter than the rows
     "Carabus "
     "nemoralis\tPoecilus\tAmara\tNebria\ns1\t3\t0\t1\t0\ns2\t0\t2\t0\t4\ns3\t1\t1\t0\t0\n"},
    {"RWriteTableDefault",  // blanks between quoted names, header one field shorter
     "\"Carabus nemoralis\" \"Poecilus\" \"Amara\" \"Nebria\"\n"
     "\"s1\" 3 0 1 0\n\"s2\" 0 2 0 4\n\"s3\" 1 1 0 0\n"},
    {"PandasToCsv",
     ",Carabus nemoralis,Poecilus,Amara,Nebria\ns1,3,0,1,0\ns2,0,2,0,4\ns3,1,1,0,0\n"},
    {"SpreadsheetSemicolonsCrLfAndBom",
     "\xEF\xBB\xBFsite;Carabus nemoralis;Poecilus;Amara;Nebria\r\n"
     "s1;3;0;1;0\r\n\r\ns2;0;2;0;4\r\ns3;1;1;0;0\r\n;;;;\r\n"},
    {"Transposed",
     ",s1,s2,s3\nCarabus nemoralis,3,0,1\nPoecilus,0,2,1\nAmara,1,0,0\nNebria,0,4,0\n",
     Options(true, false)},
    {"WholeNumbersWrittenAsDecimals",  // pandas after a NaN, R for large counts
     ",Carabus nemoralis,Poecilus,Amara,Nebria\ns1,3.0,0,1e+00,0\ns2,0,2.00,0,4\ns3,1,1,0,0\n"},
    {"NoSampleNames",
     "Carabus nemoralis,Poecilus,Amara,Nebria\n3,0,1,0\n0,2,0,4\n1,1,0,0\n",
     {},
     false},
    {"NoHeader", "s1,3,0,1,0\ns2,0,2,0,4\ns3,1,1,0,0\n", {}, true, false},
    {"BareCounts", "3 ,0,1,0\n0,2,0,4\n1,1,0,0\n", {}, false, false},
};

// The case name becomes part of the test name, so it must be unique within its table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, SurveyLayouts, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// The log member is the complete expected text with its line feed, not a fragment to search for.
struct BadCase {
  const char* name;
  std::string text;
  std::string log;
};

class BadTables : public ::testing::TestWithParam<BadCase> {};

// The default options are used, under which a missing count is an error. A refused text must also
// leave the matrix and the species names empty, so a caller cannot pick up the rows before the bad
// one.
TEST_P(BadTables, AreRefusedWithLineAndColumn) {
  const BadCase& c = GetParam();
  MessageLog log;
  CommunityTable table;
  EXPECT_FALSE(ReadCommunityTable(c.text, {}, table, log));
  EXPECT_EQ(log.Text(), c.log);
  EXPECT_TRUE(table.matrix.empty());
  EXPECT_TRUE(table.speciesNames.empty());
}

const std::string kHeader = ",a,b,c\n";

// One bad cell gives one message. "1,000" is quoted and hence a single cell, refused although a
// comma could group thousands. 2147483648 is one more than a signed 32-bit integer holds. A text
// of 50 characters is quoted by its first 40 and three dots. BinaryJunk needs the s suffix,
// because a plain literal would end at its first zero byte.
const BadCase kBadCases[] = {
    {"Decimal", kHeader + "s1,1,2.5,0\n",
     "Error: line 2, column 3: the count '2.5' is not a whole number.\n"},
    {"DecimalComma", "site;a;b\ns1;1;0,5\n",
     "Error: line 2, column 3: the count '0,5' is not a whole number.\n"},
    {"ThousandsGroupIsNoDecimalToRound", kHeader + "s1,1,\"1,000\",1.000\n",
     "Error: line 2, column 3: the count '1,000' is not a whole number.\n"},
    {"Negative", kHeader + "s1,1,2,0\ns2,-1,0,0\n",
     "Error: line 3, column 2: the count '-1' is negative.\n"},
    {"Text", kHeader + "s1,1,two,0\n", "Error: line 2, column 3: 'two' is not a count.\n"},
    {"LongTextShownByItsStart", kHeader + "s1,1," + std::string(50, 'x') + ",0\n",
     "Error: line 2, column 3: '" + std::string(40, 'x') + "...' is not a count.\n"},
    {"InfinityIsText", kHeader + "s1,inf,0,0\n",
     "Error: line 2, column 2: 'inf' is not a count.\n"},
    {"TooBig", kHeader + "s1,2147483648,0,0\n",
     "Error: line 2, column 2: the count '2147483648' does not fit in a 32-bit integer.\n"},
    {"RaggedShort", kHeader + "s1,1,2,3\ns2,1,2\n",
     "Error: line 3: 3 cells in this row where the table has 4.\n"},
    {"RaggedLong",  // one cell more would be a header one field shorter than the rows
     kHeader + "s1,1,2,3,4,5\n", "Error: line 2: 6 cells in this row where the table has 4.\n"},
    {"RaggedWithoutHeader", "1,2\n3,4\n5\n",
     "Error: line 3: 1 cells in this row where the table has 2.\n"},
    {"NA", kHeader + "s1,1,NA,0\n",
     "Error: line 2, column 3: the count is missing ('NA'); missing counts are read as 0 only "
     "when asked.\n"},
    {"EmptyCell", kHeader + "s1,1,,0\n",
     "Error: line 2, column 3: the count is missing (''); missing counts are read as 0 only "
     "when asked.\n"},
    {"EmptyFile", "", "Error: the input file holds no table.\n"},
    {"OnlyBlankLinesAndBom", "\xEF\xBB\xBF\n\n  \n", "Error: the input file holds no table.\n"},
    {"HeaderOnly", kHeader, "Error: the input file has a header but no rows of counts.\n"},
    {"NamesOnly", "\"site\"\ns1\ns2\n", "Error: the table has names but no column of counts.\n"},
    {"UnclosedQuote", kHeader + "\"s1,1,2,3\n",
     "Error: line 2, column 1: a quoted cell has no closing quote.\n"},
    {"BinaryJunk",
     "\x7f"
     "ELF\0\x01\x02\n\0\0\xff\xfe\x03\n"s,
     "Error: line 1, column 1: the file holds binary data, not a text table.\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, BadTables, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// naAsZeroAsk changes the wording alone: naAsZero is still off, so the NA is refused, and the text
// given here appears in brackets at the end of the message.
TEST(ReadCommunityTable, MissingCountRefusalNamesTheFrontEndsWayToAsk) {
  TableOptions options;
  options.naAsZeroAsk = "--na-as-zero";
  MessageLog log;
  CommunityTable table;
  EXPECT_FALSE(ReadCommunityTable(",a,b\ns1,1,NA\n", options, table, log));
  EXPECT_EQ(log.Text(),
            "Error: line 2, column 3: the count is missing ('NA'); missing counts are read as 0 "
            "only when asked (--na-as-zero).\n");
}

// The first row ends in a delimiter, so its third count is an empty cell: NA, 2 and empty give 0,
// 2, 0. With the NaN of the second row that makes 3 missing counts.
TEST(ReadCommunityTable, MissingCountsReadAsZeroWhenAsked) {
  MessageLog log;
  CommunityTable table;
  ASSERT_TRUE(
      ReadCommunityTable(kHeader + "s1,NA,2,\ns2,1,NaN,3\n", Options(false, true), table, log));
  EXPECT_EQ(table.matrix, (Table{{0, 2, 0}, {1, 0, 3}}));
  EXPECT_EQ(table.missingCounts, 3);
  EXPECT_EQ(log.Text(), "");  // the loader words the warning
}

// The table has 3 rows and 2 columns of counts, more rows than columns, which is what raises the
// question. Answering yes turns it into 2 samples of 3 species; answering no keeps 3 samples of 2
// species.
TEST(ReadCommunityTable, AsksAboutSpeciesInRowsOnlyForALongNamedTable) {
  const std::string longTable = "site,s1,s2\nsp1,1,0\nsp2,0,2\nsp3,4,0\n";
  for (bool answer : {false, true}) {
    int asked = 0;
    TableOptions options;
    // The callback holds references to asked and answer, so the options must not be used beyond
    // this turn of the loop.
    options.askSpeciesInRows = [&] {
      ++asked;
      return answer;
    };
    MessageLog log;
    CommunityTable table;
    ASSERT_TRUE(ReadCommunityTable(longTable, options, table, log));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(table.matrix.size(), answer ? 2u : 3u);
    EXPECT_EQ(table.speciesNames, answer ? (std::vector<std::string>{"sp1", "sp2", "sp3"})
                                         : (std::vector<std::string>{"s1", "s2"}));

    asked = 0;  // a wide table, and a long one without names, are not in question
    ASSERT_TRUE(ReadCommunityTable("site,a,b,c\ns1,1,0,1\n", options, table, log));
    ASSERT_TRUE(ReadCommunityTable("1,0\n0,2\n4,0\n", options, table, log));
    EXPECT_EQ(asked, 0);
  }
}

// "xcsv" ends in the right three letters and is still refused, so the dot before them counts. In
// "a.csv.gz" the last extension decides.
TEST(IsCommunityTablePath, ByTheLastThreeCharactersInAnyCase) {
  for (const char* path : {"a.csv", "b.TSV", "dir/c.Txt"}) EXPECT_TRUE(IsCommunityTablePath(path));
  for (const char* path : {"a.prn", "b.vec", "xcsv", "csv", "a.csv.gz"})
    EXPECT_FALSE(IsCommunityTablePath(path)) << path;
}

}  // namespace
}  // namespace tavo
