/*
 * Checks the totals, the abundance test and the memory limit on small tables built in memory,
 * without reading a file. WithMatrix gives a data set the matrix and its two sizes, and
 * ComputeTotals derives the sample sizes, relative abundances and observed species from them.
 */
#include "core/dataset_ops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "tests/support/data_and_settings.h"

namespace tavo {
namespace {

// Needs at least one row, as the number of species is taken from the first. The sizes are read
// before the matrix is moved away.
DataAndSettings WithMatrix(Table matrix) {
  DataAndSettings G;
  G.QdMax = static_cast<std::int32_t>(matrix.size());
  G.SpMax = static_cast<std::int32_t>(matrix[0].size());
  G.Matrix = std::move(matrix);
  return G;
}

// The columns sum to 4, 2, 0, 1 and 1 out of 8 individuals. These quotients are exact in binary,
// so the doubles can be compared with ==.
TEST(ComputeTotals, SpeciesWithoutIndividualsHasZeroAbundanceAndIsNotObserved) {
  DataAndSettings G = WithMatrix({{1, 2, 0, 0, 1}, {3, 0, 0, 1, 0}});
  MessageLog log;
  ASSERT_TRUE(ComputeTotals(G, log));
  EXPECT_EQ(G.SampleSizes, (std::vector<std::int32_t>{4, 4}));
  EXPECT_EQ(G.TotalInds, 8);
  EXPECT_EQ(G.RelAbund, (std::vector<double>{0.5, 0.25, 0.0, 0.125, 0.125}));
  EXPECT_EQ(G.SobsTotal, G.SpMax - 1);
  EXPECT_EQ(log.Text(),
            "......this input file has 8 individuals.\n....calculating relative abundances.\n");
}

// Both calls write to one log: the zero total is reported before its error, while the overflowing
// sum, 2147483647 + 1, gives the error alone.
TEST(ComputeTotals, RefusesTotalsThatAreZeroOrOverflow) {
  MessageLog log;
  DataAndSettings empty = WithMatrix({{0, 0}, {0, 0}});
  EXPECT_FALSE(ComputeTotals(empty, log));
  const std::int32_t max = std::numeric_limits<std::int32_t>::max();
  DataAndSettings huge = WithMatrix({{max, 0}, {0, 1}});
  EXPECT_FALSE(ComputeTotals(huge, log));
  EXPECT_EQ(log.Text(),
            "......this input file has 0 individuals.\n"
            "Error: the input file holds no individuals (every count is 0).\n"
            "Error: the input file has more than 2147483647 individuals.\n");
}

TEST(HasAbundanceInfo, TrueOnlyWhenSomeCellExceedsOne) {
  struct {
    Table matrix;
    bool expected;
  } const cases[] = {
      {{{0, 1, 1}, {1, 0, 1}}, false},
      {{{0, 1, 1}, {1, 0, 2}}, true},
      {{{2, 0, 0}, {0, 0, 0}}, true},
      {{{0, 0, 0}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(HasAbundanceInfo(WithMatrix(c.matrix)), c.expected);
}

// The largest case is about 4.6e18 cells, so the product of the two sizes cannot be formed in 32
// bits.
TEST(TableFitsInMemory, RefusesSizesNoComputerCouldHold) {
  EXPECT_TRUE(TableFitsInMemory(1000, 1000));
  EXPECT_FALSE(TableFitsInMemory(2147483647, 2147483647));
  EXPECT_FALSE(TableFitsInMemory(2147483647, 100000));
}

}  // namespace
}  // namespace tavo
