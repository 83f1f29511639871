#include "core/dataset_ops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace tavo {
namespace {

GlobalRecord WithMatrix(Table matrix) {
  GlobalRecord G;
  G.QdMax = static_cast<std::int32_t>(matrix.size());
  G.SpMax = static_cast<std::int32_t>(matrix[0].size());
  G.Matrix = std::move(matrix);
  return G;
}

TEST(ComputeTotals, SpeciesWithoutIndividualsHasZeroAbundanceAndIsNotObserved) {
  GlobalRecord G = WithMatrix({{1, 2, 0, 0, 1}, {3, 0, 0, 1, 0}});
  MessageLog log;
  ASSERT_TRUE(ComputeTotals(G, log));
  EXPECT_EQ(G.SampleSizes, (std::vector<std::int32_t>{4, 4}));
  EXPECT_EQ(G.TotalInds, 8);
  EXPECT_EQ(G.RelAbund, (std::vector<double>{0.5, 0.25, 0.0, 0.125, 0.125}));
  EXPECT_EQ(G.SobsTotal, G.SpMax - 1);
  EXPECT_EQ(log.Text(),
            "......this input file has 8 individuals.\n....calculating relative abundances.\n");
}

TEST(ComputeTotals, RefusesTotalsThatAreZeroOrOverflow) {
  MessageLog log;
  GlobalRecord empty = WithMatrix({{0, 0}, {0, 0}});
  EXPECT_FALSE(ComputeTotals(empty, log));
  const std::int32_t max = std::numeric_limits<std::int32_t>::max();
  GlobalRecord huge = WithMatrix({{max, 0}, {0, 1}});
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

TEST(TableFitsInMemory, RefusesSizesNoComputerCouldHold) {
  EXPECT_TRUE(TableFitsInMemory(1000, 1000));
  EXPECT_FALSE(TableFitsInMemory(2147483647, 2147483647));
  EXPECT_FALSE(TableFitsInMemory(2147483647, 100000));
}

TEST(ClearDataSet, FreesArraysClosesTheTraceAndEmptiesTheResultTables) {
  GlobalRecord G = WithMatrix({{1, 2}, {3, 4}});
  MessageLog log;
  ASSERT_TRUE(ComputeTotals(G, log));
  DebugFile debug("/dev/null");
  debug.Open();
  G.Runs = 9;
  int emptied = 0;
  ClearDataSet(G, debug, [&] { ++emptied; });
  EXPECT_EQ(emptied, 1);
  EXPECT_FALSE(debug.IsOpen());
  EXPECT_TRUE(G.Matrix.empty() && G.SampleSizes.empty() && G.RelAbund.empty());
  EXPECT_EQ(G.QdMax, 0);
  EXPECT_EQ(G.Runs, 9);  // settings belong to the pages, not to the data set
  EXPECT_EQ(DebugPrintf(debug, "after clear\n"), -1);
}

}  // namespace
}  // namespace tavo
