/*
 * Checks how the sizes at which a curve is evaluated are chosen, either spread from a number of
 * knots or taken from a caller's list. Both ways take the sample's own size first, because the
 * curve has to step through it: 167, 168, 169 for a sample of 168. The sizes come back ascending
 * without duplicates, and a spread runs from 1 to its endpoint exactly.
 */
#include "diversity/curve_sizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tavo {
namespace {

using Sizes = std::vector<std::int64_t>;

TEST(CurveSizesTest, FortyKnotsToTwiceTheSpiderSample) {
  const Sizes sizes = KnotSizes(168, 336, 40);
  ASSERT_EQ(40u, sizes.size());
  // The 19 knots from 1 to 167 stand 166/18 = 9.22 apart and are floored; the 20 from 169 to 336
  // stand 167/19 = 8.79 apart, so 177 follows 169.
  EXPECT_EQ((Sizes{1, 10, 19, 28}), Sizes(sizes.begin(), sizes.begin() + 4));
  EXPECT_EQ((Sizes{157, 167, 168, 169, 177}), Sizes(sizes.begin() + 17, sizes.begin() + 22));
  EXPECT_EQ((Sizes{327, 336}), Sizes(sizes.end() - 2, sizes.end()));
}

TEST(CurveSizesTest, SmallSamplesLoseDuplicateKnots) {
  const Sizes sizes = KnotSizes(8, 16, 40);
  EXPECT_EQ(16u, sizes.size());
  EXPECT_EQ(1, sizes.front());
  EXPECT_EQ(16, sizes.back());
}

TEST(CurveSizesTest, EndpointBelowTheSampleSpreadsUpToIt) {
  const Sizes sizes = KnotSizes(168, 100, 40);
  ASSERT_EQ(40u, sizes.size());
  EXPECT_EQ(1, sizes.front());
  EXPECT_EQ(3, sizes[1]);  // 1 + 99/39 floored
  EXPECT_EQ(100, sizes.back());
}

// Found by fuzzing: knots in the billions were spread one by one before the
// duplicates went, and an endpoint near the largest 64-bit number was
// floored through a double that no longer fitted back.
TEST(CurveSizesTest, ExtremeKnotsAndEndpointsStayCheapAndInRange) {
  constexpr int kManyKnots = std::numeric_limits<int>::max();
  // As a double this rounds up to 2^63, one more than the type can hold.
  constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max();
  const struct {
    std::int64_t size, endpoint;
    int knots;
    std::size_t count;
    std::int64_t last;
  } cases[] = {
      {8, 16, kManyKnots, 16, 16},
      {5, 3, kManyKnots, 3, 3},
      {168, kFar, 40, 40, kFar},
      {168, kFar - 1, 4, 4, kFar - 1},
  };
  for (const auto& c : cases) {
    const Sizes sizes = KnotSizes(c.size, c.endpoint, c.knots);
    ASSERT_EQ(c.count, sizes.size()) << c.endpoint << " " << c.knots;
    EXPECT_EQ(1, sizes.front());
    EXPECT_EQ(c.last, sizes.back());
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
  }
}

TEST(CurveSizesTest, ListedSizesGainTheStepThroughTheSample) {
  // A list that ends exactly at 168 stays as it is, while one reaching past it gains 167 even
  // though 168 is already there.
  const struct {
    Sizes given;
    Sizes expected;
  } cases[] = {
      {{50, 5, 50}, {5, 50, 167, 168, 169}},
      {{5, 500}, {5, 167, 168, 169, 500}},
      {{5, 168}, {5, 168}},
      {{168, 169}, {167, 168, 169}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, ListedSizes(168, c.given));
}

}  // namespace
}  // namespace tavo
