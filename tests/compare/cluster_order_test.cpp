#include "compare/cluster_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace tavo {
namespace {

// Three habitats' plots, interleaved in the input: alike plots (distance
// 0.1 within a habitat, 0.5 to 0.9 across) must end up side by side, and
// the two closest habitats next to each other.
TEST(AverageLinkageOrder, PutsAlikeAssemblagesSideBySide) {
  const std::size_t n = 9;
  const int habitat[n] = {0, 1, 2, 0, 1, 2, 0, 1, 2};
  const double across[3][3] = {{0.1, 0.5, 0.9}, {0.5, 0.1, 0.8}, {0.9, 0.8, 0.1}};
  std::vector<double> d(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (i != j) d[i * n + j] = across[habitat[i]][habitat[j]];
  d[0 * n + 3] = d[3 * n + 0] = std::numeric_limits<double>::quiet_NaN();  // taken as 0.9
  const std::vector<std::size_t> order = AverageLinkageOrder(d, n);
  ASSERT_EQ(order.size(), n);
  std::vector<int> habitats;
  for (std::size_t i : order) habitats.push_back(habitat[i]);
  // Runs of one habitat, habitat 1 (close to 0) between or beside 0, 2 at an end.
  std::vector<int> runs;
  for (int h : habitats)
    if (runs.empty() || runs.back() != h) runs.push_back(h);
  EXPECT_EQ(runs.size(), 3u) << ::testing::PrintToString(habitats);
  EXPECT_TRUE(runs == std::vector<int>({0, 1, 2}) || runs == std::vector<int>({2, 1, 0}) ||
              runs == std::vector<int>({1, 0, 2}) || runs == std::vector<int>({2, 0, 1}))
      << ::testing::PrintToString(habitats);
  EXPECT_NE(runs.front(), 1);
  EXPECT_EQ(std::set<std::size_t>(order.begin(), order.end()).size(), n);
}

// Average linkage merges by the mean distance between clusters, not the
// least: single linkage would join {0,1} with 2 first (at 0.2), leaving 2
// inside the order.
TEST(AverageLinkageOrder, MergesByTheMeanDistance) {
  const std::size_t n = 4;
  // 0-1 merge first (0.1). Then to {0,1}: 2 at mean (0.2 + 1.0)/2 = 0.6, 3 at
  // (0.55 + 0.55)/2 = 0.55; 2-3 at 0.7. Average linkage joins 3 next.
  const std::vector<double> d = {0,   0.1, 0.2, 0.55, 0.1,  0,    1.0, 0.55,
                                 0.2, 1.0, 0,   0.7,  0.55, 0.55, 0.7, 0};
  const std::vector<std::size_t> order = AverageLinkageOrder(d, n);
  // 2 joins last, so it sits at an end with 3 beside the pair.
  EXPECT_TRUE(order.front() == 2 || order.back() == 2) << ::testing::PrintToString(order);
}

}  // namespace
}  // namespace tavo
