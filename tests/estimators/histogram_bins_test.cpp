#include "estimators/histogram_bins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tavo {
namespace {

TEST(HistogramBins, EdgesAndOpenEndedCounts) {
  const std::vector<double> edges = MakeBinEdges(30, 0.0, 1.0);
  ASSERT_EQ(edges.size(), 31u);
  EXPECT_DOUBLE_EQ(edges[3], 0.1);
  EXPECT_EQ(edges[30], 1.0);

  const std::vector<double> values = {0.0, -0.5, 1.0, 1.5, 16.0 / 18.0, 0.5, NAN};
  const std::vector<double> open = CountInBins(edges, values, true);
  EXPECT_EQ(open[0], 2);   // 0 and below
  EXPECT_EQ(open[29], 2);  // 1.0 and above
  EXPECT_EQ(open[26], 1);  // 26/30 < 0.889 <= 27/30
  EXPECT_EQ(open[14], 1);  // 0.5 on the upper edge of class 14
  const std::vector<double> closed = CountInBins(edges, values, false);
  EXPECT_EQ(closed[0], 0);  // 0 equals edges[0]: no class
  EXPECT_EQ(closed[29], 1);
  EXPECT_EQ(edges[0], 0.0);  // restored
}

}  // namespace
}  // namespace tavo
