/*
 * Checks the functions that read single lines and words of the input files, each against a table
 * of cases. They differ in strictness: a sample line takes digits out of almost any text, the
 * sizes line insists on two positive integers set apart by blanks, and the words of a vector file
 * need to be a number only at their start.
 */
#include "core/input_syntax.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavo {
namespace {

// Whatever is not a digit separates cells, so "2.5 1" gives 2, 5, 1 and a minus sign is lost. The
// length of the row sets how many cells are taken; cells without a run of digits end as 0.
TEST(ParseSampleLine, EveryRunOfDigitsIsOneCell) {
  struct {
    std::string line;
    std::vector<std::int32_t> row;
  } const cases[] = {
      {"1 0 2", {1, 0, 2}},
      {"1,0,2", {1, 0, 2}},
      {"\t1\t\t0\t2\r", {1, 0, 2}},
      {"5 - 3", {5, 3, 0}},
      {"-7", {7, 0, 0}},
      {"2.5 1", {2, 5, 1}},
      {"site7: 4", {7, 4, 0}},
      {"", {0, 0, 0}},
      {"1 2 3 4 5", {1, 2, 3}},
      {"000000000000000000000000000009 1", {9, 1, 0}},
      {"1 2 3 99999999999999999999", {1, 2, 3}},  // past the last species: ignored
  };
  for (const auto& c : cases) {
    std::vector<std::int32_t> row(3, 0);
    std::string bad;
    EXPECT_TRUE(ParseSampleLine(c.line, row, &bad)) << c.line;
    EXPECT_EQ(row, c.row) << c.line;
  }
}

TEST(ParseSampleLine, RefusesACellBeyondThirtyTwoBits) {
  // 4294967296 is 2 to the power of 32 and would wrap to 0 in 32 bits, so the check must come
  // before any narrowing. The refused digits come back as written, for the error message.
  for (const std::string run : {"2147483648", "99999999999999999999", "4294967296"}) {
    std::vector<std::int32_t> row(3, 0);
    std::string bad;
    EXPECT_FALSE(ParseSampleLine("1 " + run + " 2", row, &bad));
    EXPECT_EQ(bad, run);
  }
}

// The species come first, then the samples. A comma is no separator here, unlike in a sample line,
// and words after the second number are ignored.
TEST(ParseSizesLine, TakesTwoPositiveIntegers) {
  struct {
    std::string line;
    bool ok = false;
    std::int32_t spMax = 0;
    std::int32_t qdMax = 0;
  } const cases[] = {
      {"3 2", true, 3, 2},
      {"  3\t2\r", true, 3, 2},
      {"3 2 trailing words", true, 3, 2},
      {"+3 +2", true, 3, 2},
      {"2147483647 1", true, 2147483647, 1},
      {"3", false},
      {"3,2", false},
      {"0 2", false},
      {"3 -2", false},
      {"3 2147483648", false},
      {"x 2", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // No accepted line can give -1, so a parser that reports success without storing its results
    // is caught.
    std::int32_t spMax = -1, qdMax = -1;
    EXPECT_EQ(ParseSizesLine(c.line, spMax, qdMax), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(spMax, c.spMax) << c.line;
      EXPECT_EQ(qdMax, c.qdMax) << c.line;
    }
  }
}

// A word counts by the number it begins with: "12abc" is 12 and "0.25mm" is 0.25. Zero is a valid
// sample size, and "nan" and "inf" are refused although common number parsers accept them.
TEST(VectorFields, LeadingNumberRule) {
  struct {
    std::string word;
    bool ok = false;
    std::int32_t size = 0;
  } const sizes[] = {
      {"12", true, 12}, {"12abc", true, 12}, {"+7", true, 7},       {"0", true, 0},
      {"-1", false},    {"abc", false},      {"2147483648", false},
  };
  for (const auto& c : sizes) {
    std::int32_t size = -1;
    EXPECT_EQ(ParseSampleSize(c.word, size), c.ok) << c.word;
    if (c.ok) {
      EXPECT_EQ(size, c.size) << c.word;
    }
  }
  struct {
    std::string word;
    bool ok = false;
    double value = 0;
  } const abundances[] = {
      {"0.125", true, 0.125}, {"1", true, 1.0},   {"5e-1", true, 0.5},
      {"0.25mm", true, 0.25}, {"+.5", true, 0.5}, {"-0.1", false},
      {"nan", false},         {"inf", false},     {"x", false},
  };
  for (const auto& c : abundances) {
    double value = -1;
    EXPECT_EQ(ParseRelAbund(c.word, value), c.ok) << c.word;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.word;
    }
  }
}

// A short line gives fewer words than wanted, so a caller has to check the count. A carriage
// return counts as a blank, which lets CR LF files through.
TEST(SplitWords, StopsAtTheWantedCount) {
  EXPECT_EQ(SplitWords("  3   0.125  extra", 2), (std::vector<std::string>{"3", "0.125"}));
  EXPECT_EQ(SplitWords("\t0.875\r", 2), (std::vector<std::string>{"0.875"}));
  EXPECT_TRUE(SplitWords("   ", 1).empty());
}

}  // namespace
}  // namespace tavo
