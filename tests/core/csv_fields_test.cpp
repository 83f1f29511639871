/*
 * Checks how CsvReader cuts text into records of fields, how DetectDelimiter picks the separator
 * and how a leading byte order mark is dropped. Split runs a reader to its end and flattens what
 * it gives into plain strings and line numbers, which the parameterised suite compares with its
 * case table. Next returns false both at the end of the text and at an error, so Split asks Failed
 * afterwards to tell the two apart.
 */
#include "core/csv_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

using namespace std::string_literals;

// A field as the test writes it: its text, with a leading '"' when it was
// quoted in the file, and its line.
struct Expected {
  std::vector<std::vector<std::string>> records;
  std::vector<long long> lines;  // where each record begins
};

// The error pointer is also the expectation: with a pointer the text must fail, without one it
// must be read to its end. Records read before a failure are still returned.
Expected Split(const std::string& text, char delimiter, CsvError* error = nullptr) {
  CsvReader reader(text, delimiter);
  CsvRecord record;
  Expected got;
  while (reader.Next(record)) {
    std::vector<std::string> fields;
    // The added quote keeps a quoted empty field, written here as one '"', apart from an unquoted
    // empty one.
    for (const CsvField& f : record.fields) fields.push_back((f.quoted ? "\"" : "") + f.text);
    got.records.push_back(fields);
    got.lines.push_back(record.line);
  }
  // The reader is local to this function, so the error has to be copied out before it returns.
  if (error) *error = reader.Error();
  EXPECT_EQ(reader.Failed(), error != nullptr) << text;
  return got;
}

struct SplitCase {
  const char* name;
  std::string text;
  char delimiter;
  std::vector<std::vector<std::string>> records;
  std::vector<long long> lines;
};

class CsvSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplit, GivesTheRecordsAndTheirLines) {
  const SplitCase& c = GetParam();
  const Expected got = Split(c.text, c.delimiter);
  EXPECT_EQ(got.records, c.records);
  EXPECT_EQ(got.lines, c.lines);
}

const SplitCase kSplitCases[] = {
    {"Plain", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"QuotesHoldDelimitersAndDoubledQuotes",
     "\"x,y\",\"say \"\"hi\"\"\",\"\"\n",
     ',',
     {{"\"x,y", "\"say \"hi\"", "\""}},
     {1}},
    {"BackslashEscapedQuoteAsRWritesIt",
     "\"Poecilus \\\"cupreus\\\"\",\"a\\b\"\n",
     ',',
     {{"\"Poecilus \"cupreus\"", "\"a\\b"}},
     {1}},
    {"QuotedLineBreakCountsLines",
     "\"two\nlines\",1\n3,4\n",
     ',',
     {{"\"two\nlines", "1"}, {"3", "4"}},
     {1, 3}},
    {"BlanksAroundFieldsDropped", " a , \"b\" ,c \n", ',', {{"a", "\"b", "c"}}, {1}},
    {"TabKeepsSpacesInside", "a b\t c\n", '\t', {{"a b", "c"}}, {1}},
    {"EmptyFieldsAndTrailingDelimiter", "1,,3,\n", ',', {{"1", "", "3", ""}}, {1}},
    {"BlankLinesAndEmptyRowsSkipped",
     "\n1;2\n\n  \n;;\n3;4",
     ';',
     {{"1", "2"}, {"3", "4"}},
     {2, 6}},
    {"CrLfAndLoneCr", "1,2\r\n3,4\r5,6\r\n", ',', {{"1", "2"}, {"3", "4"}, {"5", "6"}}, {1, 2, 3}},
    {"TextAfterClosingQuoteKept", "\"a\"b,1\n", ',', {{"\"ab", "1"}}, {1}},
    {"BlankRunsAreOneDelimiter",
     "\"sp 1\"  \"sp 2\"\n  \"s1\" 1   2  \n",
     ' ',
     {{"\"sp 1", "\"sp 2"}, {"\"s1", "1", "2"}},
     {1, 2}},
    {"Empty", "", ',', {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Texts, CsvSplit, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, RefusesAnUnclosedQuoteAndBinaryBytesWithLineAndColumn) {
  CsvError error;
  Split("a,b\n1,\"open\n2,3\n", ',', &error);
  EXPECT_EQ(error.line, 2);
  EXPECT_EQ(error.column, 2u);
  EXPECT_EQ(error.reason, "a quoted cell has no closing quote");

  Split("a,b\n1,2\n3,x\0y\n"s, ',', &error);
  EXPECT_EQ(error.line, 3);
  EXPECT_EQ(error.column, 2u);
  EXPECT_EQ(error.reason, "the file holds binary data, not a text table");
}

TEST(DetectDelimiter, FromTheFirstLineOutsideQuotes) {
  // The choice goes by rank and not by number: "1,5;2,5" has two commas and one semicolon, and the
  // semicolon wins. A tab beats a comma, a comma beats a blank, and a line without a separator
  // counts as comma separated.
  const std::pair<std::string, char> cases[] = {
      {"a,b,c\n1;2;3\n", ','},
      {"a;b\n", ';'},
      {"\"a,b\";c\n", ';'},  // the comma is inside quotes
      {"a\tb,c\n", '\t'},
      {"\n\n  \na;b", ';'},  // blank lines before the header
      {"1,5;2,5\n", ';'},    // decimal commas of a semicolon file
      {"single\n", ','},
      {"\"sp 1\" \"sp 2\"\n", ' '},  // R's write.table without sep
      {"  a  b\n", ' '},
      {"a b,c\n", ','},
      {"\"x \\\"y\\\",z\";w\n", ';'},  // an escaped quote does not end the quotes
  };
  for (const auto& [text, delimiter] : cases) EXPECT_EQ(DetectDelimiter(text), delimiter) << text;
}

TEST(WithoutByteOrderMark, DropsOnlyALeadingMark) {
  // The literal is split because the "a" after \xBF would otherwise be read as a further digit of
  // the hex escape.
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBF"
                                 "a,b"),
            "a,b");
  EXPECT_EQ(WithoutByteOrderMark("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF");
}

}  // namespace
}  // namespace tavo
