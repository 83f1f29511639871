#include "random/sample_order.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

namespace tavo {
namespace {

// Sorts order (the indices 0 .. n-1) ascending by key, keeping the order of
// equal keys: a bottom-up merge sort that takes from the left run on ties.
// A stable sort gives exactly the result of an exchange (bubble) sort that
// swaps only strictly greater neighbours, without its quadratic cost; this
// one works in the scratch's two buffers, so it allocates nothing once they
// have grown.
template <typename Key>
void StableOrderByKey(const std::vector<Key>& key, std::vector<std::int32_t>& order,
                      std::vector<std::int32_t>& merged) {
  const std::size_t n = key.size();
  order.resize(n);
  merged.resize(n);
  std::iota(order.begin(), order.end(), 0);
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      std::size_t a = lo, b = mid, out = lo;
      while (a < mid && b < hi)
        merged[out++] = key[order[b]] < key[order[a]] ? order[b++] : order[a++];
      while (a < mid) merged[out++] = order[a++];
      while (b < hi) merged[out++] = order[b++];
    }
    order.swap(merged);
  }
}

}  // namespace

void RandomPermutation(RandomGenerator& rng, std::int32_t n, SampleOrderScratch& scratch) {
  // Keys range over 100 n values so that ties are rare (held below the
  // 32-bit limit for absurdly many samples).
  const auto range = static_cast<std::int32_t>(std::min<std::int64_t>(100LL * n, INT32_MAX));
  scratch.rankKeys.resize(static_cast<std::size_t>(std::max(n, 0)));
  for (std::int32_t& k : scratch.rankKeys) k = rng.UniformIndex(range);
  StableOrderByKey(scratch.rankKeys, scratch.order, scratch.merged);
}

std::vector<std::int32_t> RandomPermutation(RandomGenerator& rng, std::int32_t n) {
  SampleOrderScratch scratch;
  RandomPermutation(rng, n, scratch);
  return scratch.order;
}

Table ShuffledSampleOrder(RandomGenerator& rng, const Table& src, std::int32_t n,
                          SampleOrderScratch& scratch, Table reuse) {
  RandomPermutation(rng, n, scratch);
  const std::vector<std::int32_t>& idx = scratch.order;
  Table rows = std::move(reuse);
  if (rows.size() < static_cast<std::size_t>(n)) rows.resize(n);
  for (std::int32_t q = 0; q < n; ++q) rows[q] = src[idx[q]];
  return rows;
}

Table ShuffledSampleOrder(RandomGenerator& rng, Table&& table, std::int32_t n,
                          SampleOrderScratch& scratch) {
  RandomPermutation(rng, n, scratch);
  const std::vector<std::int32_t>& idx = scratch.order;
  Table rows = std::move(table);
  // Set the rows aside by trading storage with the scratch rows, then trade
  // each back into its new place: no row is copied.
  if (scratch.rows.size() < static_cast<std::size_t>(n)) scratch.rows.resize(n);
  for (std::int32_t q = 0; q < n; ++q) scratch.rows[q].swap(rows[q]);
  for (std::int32_t q = 0; q < n; ++q) rows[q].swap(scratch.rows[idx[q]]);
  return rows;
}

Table ShuffledSampleOrder(RandomGenerator& rng, const Table& src, std::int32_t n) {
  SampleOrderScratch scratch;
  return ShuffledSampleOrder(rng, src, n, scratch, Table(static_cast<std::size_t>(std::max(n, 0))));
}

void ShuffleSampleSizes(RandomGenerator& rng, std::vector<std::int32_t>& sizes, std::int32_t n,
                        SampleOrderScratch& scratch) {
  scratch.uniformKeys.resize(static_cast<std::size_t>(std::max(n, 0)));
  for (double& k : scratch.uniformKeys) k = rng.UniformDeviate();
  StableOrderByKey(scratch.uniformKeys, scratch.order, scratch.merged);
  scratch.sizes.assign(sizes.begin(), sizes.begin() + n);
  for (std::int32_t i = 0; i < n; ++i) sizes[i] = scratch.sizes[scratch.order[i]];
}

void ShuffleSampleSizes(RandomGenerator& rng, std::vector<std::int32_t>& sizes, std::int32_t n) {
  SampleOrderScratch scratch;
  ShuffleSampleSizes(rng, sizes, n, scratch);
}

}  // namespace tavo
