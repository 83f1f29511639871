#include "random/sample_order.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace tavo {
namespace {

// Sorts indices 0 .. n-1 ascending by key, keeping the order of equal keys.
// A stable sort gives exactly the result of an exchange (bubble) sort that
// swaps only strictly greater neighbours, without its quadratic cost.
template <typename Key>
std::vector<std::int32_t> StableOrderByKey(const std::vector<Key>& key) {
  std::vector<std::int32_t> idx(key.size());
  std::iota(idx.begin(), idx.end(), 0);
  std::stable_sort(idx.begin(), idx.end(),
                   [&key](std::int32_t a, std::int32_t b) { return key[a] < key[b]; });
  return idx;
}

}  // namespace

std::vector<std::int32_t> RandomPermutation(RandomGenerator& rng, std::int32_t n) {
  // Keys range over 100 n values so that ties are rare (held below the
  // 32-bit limit for absurdly many samples).
  const auto range = static_cast<std::int32_t>(std::min<std::int64_t>(100LL * n, INT32_MAX));
  std::vector<std::int32_t> key(static_cast<std::size_t>(std::max(n, 0)));
  for (std::int32_t& k : key) k = rng.UniformIndex(range);
  return StableOrderByKey(key);
}

Table ShuffledSampleOrder(RandomGenerator& rng, const Table& src, std::int32_t n) {
  const std::vector<std::int32_t> idx = RandomPermutation(rng, n);
  Table rows(static_cast<std::size_t>(std::max(n, 0)));
  for (std::int32_t q = 0; q < n; ++q) rows[q] = src[idx[q]];
  return rows;
}

void ShuffleSampleSizes(RandomGenerator& rng, std::vector<std::int32_t>& sizes, std::int32_t n) {
  std::vector<double> key(static_cast<std::size_t>(std::max(n, 0)));
  for (double& k : key) k = rng.UniformDeviate();
  const std::vector<std::int32_t> idx = StableOrderByKey(key);
  const std::vector<std::int32_t> before(sizes.begin(), sizes.begin() + n);
  for (std::int32_t i = 0; i < n; ++i) sizes[i] = before[idx[i]];
}

}  // namespace tavo
