/*
 * Checks the species abundance tables from relative abundances through to the written file.
 * ComputeSad yields two groups of columns, one row per distinct abundance and one row per class
 * edge, and FormatSadFile sets them side by side as text. WriteSadFile must put exactly that text
 * on disk. The log base has its own path: it is parsed from text, then checked before classes are
 * made.
 */
#include "estimators/sad_tables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

// Abundances 0, 1, 1, 3, 10 of 15 individuals.
const std::vector<double> kRel = {0, 1 / 15.0, 1 / 15.0, 3 / 15.0, 10 / 15.0};

TEST(SadTables, FiveSpeciesInBaseTwo) {
  // Times 15 the shares are 0, 1, 1, 3 and 10. The absent species counts in the class 0..1 but not
  // in cumObs, which therefore ends at 4 and not 5.
  const SadTables t = ComputeSad(kRel, 2, 15);
  EXPECT_EQ(t.edges, (std::vector<double>{0, 1, 2, 4, 8, 16}));
  EXPECT_EQ(t.counts, (std::vector<double>{1, 2, 1, 0, 1, 0}));
  EXPECT_EQ(t.values, (std::vector<double>{1, 3, 10}));
  EXPECT_EQ(t.cumObs, (std::vector<double>{2, 3, 4}));
  // Cumulative columns have one entry per distinct abundance, class columns one per edge.
  EXPECT_EQ(t.lnCum.size(), 3u);
  EXPECT_EQ(t.lsClass.size(), 6u);
  // The log-series expects fewer species up to 1 than up to 10.
  EXPECT_LT(t.lsCum[0], t.lsCum[2]);
}

TEST(SadTables, LargestAbundanceOnAPowerGetsOneMoreClass) {
  const SadTables t = ComputeSad({1 / 17.0, 16 / 17.0}, 2, 17);
  EXPECT_EQ(t.edges.back(), 32);
  EXPECT_EQ(t.counts[t.counts.size() - 2], 1);  // 16 inside 16..32
  EXPECT_EQ(t.counts.back(), 0);
}

TEST(SadFile, TwoTablesSideBySideTheShorterPadded) {
  SadTables t;
  t.base = 2;
  t.mean = 1.5;
  t.variance = 0.25;
  t.values = {1, 3};
  t.cumObs = {2, 3};
  t.lnCum = {1.234, 2.5};
  t.lsCum = {2.0, 2.75};
  t.edges = {0, 1, 2};
  t.counts = {1, 2, 0};
  t.lnClass = {-0.5, 1.25, 0.125};
  t.lsClass = {0, 2, 0.5};
  // The variance 0.25 is printed as its root, 0.5. 0.125 is an exact tie in binary and rounds to
  // the even digit, giving 0.12. Four tabs stand in for the missing left half of the third row.
  EXPECT_EQ(FormatSadFile(t),
            "log base:    2.000000\n"
            "LN log mean: 1.500000\n"
            "LN log stdev:0.500000\n"
            "abund\tc_obs\tc_expLN\tc_expLS\trbins\tf_obs\tf_expLN\tf_expLS\n"
            "1.00\t2.00\t1.23\t2.00\t0.00\t1.00\t-0.50\t0.00\n"
            "3.00\t3.00\t2.50\t2.75\t1.00\t2.00\t1.25\t2.00\n"
            "\t\t\t\t2.00\t0.00\t0.12\t0.50\n");
  // The edges alone set the number of class rows, although counts and the expected columns still
  // hold three entries. A padded right half is a single tab.
  t.edges.resize(1);
  EXPECT_EQ(Lines(FormatSadFile(t)).back(), "3.00\t3.00\t2.50\t2.75\t");
}

TEST(SadFile, ParsesTheLeadingNumberOfTheBaseText) {
  const struct {
    const char* text;
    double base;
  } cases[] = {{"2", 2}, {"10", 10}, {" 2.5x", 2.5}, {"abc", 0}, {"", 0}, {"1e1", 10}};
  // Leading blanks and trailing text are ignored, and text without a number gives 0 rather than an
  // error.
  for (const auto& c : cases) EXPECT_EQ(ParseLogBase(c.text), c.base) << c.text;
}

TEST(SadInput, RefusesBasesThatMakeNoClassesOrTooMany) {
  const struct {
    double base;
    SadCheck check;
  } cases[] = {
      {2, SadCheck::kOk},
      {1.001, SadCheck::kOk},  // about 2300 classes
      {1, SadCheck::kBaseNotAboveOne},
      {-2, SadCheck::kBaseNotAboveOne},
      {std::nan(""), SadCheck::kBaseNotAboveOne},
      {1.000001, SadCheck::kTooManyClasses},
  };
  // The number of classes grows as ln(largest) / ln(base). For the abundance 10, base 1.001 needs
  // about 2300 and base 1.000001 about 2.3 million.
  for (const auto& c : cases) EXPECT_EQ(CheckSadInput(kRel, c.base, 15), c.check) << c.base;
}

TEST(SadFile, ReplacesTheFileWholeOrReportsWhy) {
  TempDir dir;
  const std::string path = dir.Write(kSadFileName, "older text");
  MessageLog log;
  const SadTables t = ComputeSad(kRel, 2, 15);
  ASSERT_TRUE(WriteSadFile(t, path, log));
  EXPECT_EQ(ReadFile(path), FormatSadFile(t));
  EXPECT_FALSE(WriteSadFile(t, "/no/such/dir/tavo_SAD.txt", log));
  // The log is compared whole, so the successful write before must have added nothing to it.
  EXPECT_EQ(log.Text(), "Error opening file '/no/such/dir/tavo_SAD.txt' for writing.\n");
}

}  // namespace
}  // namespace tavo
