#include "random/sample_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace tavo {
namespace {

// The exchange sort as first written: neighbours swap only when the left key
// is strictly greater, so equal keys keep their order.
template <typename Key>
std::vector<std::int32_t> ExchangeSorted(std::vector<Key> key) {
  std::vector<std::int32_t> idx(key.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<std::int32_t>(i);
  for (int j = static_cast<int>(key.size()) - 1; j >= 0; --j)
    for (int i = 0; i < j; ++i)
      if (key[i] > key[i + 1]) {
        std::swap(key[i], key[i + 1]);
        std::swap(idx[i], idx[i + 1]);
      }
  return idx;
}

TEST(RandomPermutation, IsTheExchangeSortOfTheKeysTiesIncluded) {
  int ties = 0;
  for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
    const std::int32_t n = 2 + seed % 6;
    RandomGenerator rng, twin;
    rng.SeedGenerator(seed);
    twin.SeedGenerator(seed);
    std::vector<std::int32_t> key(n);
    for (std::int32_t& k : key) k = twin.UniformIndex(100 * n);
    std::vector<std::int32_t> sorted = key;
    std::sort(sorted.begin(), sorted.end());
    ties += std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    ASSERT_EQ(RandomPermutation(rng, n), ExchangeSorted(key)) << seed;
  }
  EXPECT_GT(ties, 10);  // the tie rule was exercised
}

// The run loop's scratch, reused from call to call over many sizes, gives
// the order of the exchange sort, and the shuffles give what a fresh scratch
// gives: rows traded in place, rows copied into the storage of an earlier
// (smaller or larger) table, sizes through the uniform keys.
TEST(RandomPermutation, ScratchReusedOverManySizesGivesTheExchangeSort) {
  SampleOrderScratch scratch, sizeScratch;
  Table reused;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    const std::int32_t n = 1 + static_cast<std::int32_t>((seed * 37) % 257);
    RandomGenerator rng, twin;
    rng.SeedGenerator(seed);
    twin.SeedGenerator(seed);
    std::vector<std::int32_t> key(n);
    for (std::int32_t& k : key) k = twin.UniformIndex(100 * n);
    RandomPermutation(rng, n, scratch);
    ASSERT_EQ(scratch.order, ExchangeSorted(key)) << seed;

    Table table(n + 1);
    for (std::int32_t q = 0; q <= n; ++q) table[q] = {q, 2 * q};
    const Table original = table;
    std::vector<std::int32_t> sizes(n), freshSizes;
    std::iota(sizes.begin(), sizes.end(), 5);
    freshSizes = sizes;
    table = ShuffledSampleOrder(rng, std::move(table), n, scratch);
    ShuffleSampleSizes(rng, sizes, n, sizeScratch);
    reused = ShuffledSampleOrder(rng, original, n, scratch, std::move(reused));
    const Table fresh = ShuffledSampleOrder(twin, original, n);
    ShuffleSampleSizes(twin, freshSizes, n);
    const Table freshAgain = ShuffledSampleOrder(twin, original, n);
    ASSERT_TRUE(std::equal(fresh.begin(), fresh.end(), table.begin())) << seed;
    ASSERT_EQ(table[n], original[n]) << seed;  // beyond n nothing moves
    ASSERT_TRUE(std::equal(freshAgain.begin(), freshAgain.end(), reused.begin())) << seed;
    ASSERT_EQ(sizes, freshSizes) << seed;
  }
}

TEST(ShuffledSampleOrder, OrdersTheFirstRowsAsThePermutationSays) {
  const Table src = {{1, 0, 2}, {0, 5, 0}, {3, 3, 3}, {9, 0, 1}, {4, 4, 0}};
  for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
    RandomGenerator rng, twin;
    rng.SeedGenerator(seed);
    twin.SeedGenerator(seed);
    const Table table = ShuffledSampleOrder(rng, src, 4);  // the last row stays out
    const std::vector<std::int32_t> idx = RandomPermutation(twin, 4);
    ASSERT_EQ(table.size(), 4u);
    for (std::int32_t q = 0; q < 4; ++q) EXPECT_EQ(table[q], src[idx[q]]);
  }
}

TEST(ShuffleSampleSizes, SortsTheSizesByUniformKeys) {
  const std::vector<std::int32_t> sizes{10, 20, 30, 40, 50, 60, 70};
  RandomGenerator rng, twin;
  rng.SeedGenerator(8);
  twin.SeedGenerator(8);
  std::vector<std::int32_t> shuffled = sizes;
  ShuffleSampleSizes(rng, shuffled, 6);
  std::vector<double> key(6);
  for (double& k : key) k = twin.UniformDeviate();
  const std::vector<std::int32_t> idx = ExchangeSorted(key);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(shuffled[i], sizes[idx[i]]);
  EXPECT_EQ(shuffled[6], 70);
}

}  // namespace
}  // namespace tavo
