#include "random/individual_picker.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace tavo {

namespace {

template <class Node>
void BuildTree(std::span<const std::int32_t> counts, std::vector<Node>& tree, std::int32_t width) {
  tree.assign(static_cast<std::size_t>(width) + 1, 0);
  for (std::int32_t i = 1; i <= width; ++i) {
    if (static_cast<std::size_t>(i) <= counts.size()) tree[i] += counts[i - 1];
    const std::int32_t parent = i + (i & -i);
    if (parent <= width) tree[parent] += tree[i];
  }
}

// The descent to the smallest 0-based index whose prefix sum is at least r,
// for 1 <= r <= the sum. With remove, every node it steps left at loses one.
template <bool remove, class Node>
std::int32_t Descend(std::span<Node> tree, std::int32_t width, std::int64_t r) {
  std::int32_t pos = 0;
  for (std::int32_t step = width; step > 0; step >>= 1) {
    Node& node = tree[pos + step];
    const std::int64_t below = node;
    const std::int64_t right = below < r ? -1 : 0;  // a mask, so that no branch is taken
    if constexpr (remove) node = static_cast<Node>(below - 1 - right);
    pos += step & static_cast<std::int32_t>(right);
    r -= below & right;
  }
  return pos;
}

template <class Node>
std::int64_t PrefixOf(const std::vector<Node>& tree, std::int32_t n) {
  std::int64_t sum = 0;
  for (std::int32_t i = n; i > 0; i -= i & -i) sum += tree[i];
  return sum;
}

}  // namespace

void CountsPicker::Reset(std::span<const std::int32_t> counts) {
  size_ = static_cast<std::int32_t>(counts.size());
  width_ = static_cast<std::int32_t>(std::bit_ceil(std::max<std::size_t>(counts.size(), 1)));
  sum_ = 0;
  for (std::int32_t c : counts) sum_ += c;
  // Only one tree is in use, the other empty (which tells them apart).
  if (sum_ <= std::numeric_limits<std::int32_t>::max()) {
    wide_.clear();
    BuildTree(counts, narrow_, width_);
  } else {
    narrow_.clear();
    BuildTree(counts, wide_, width_);
  }
}

std::int32_t CountsPicker::Pick(RandomGenerator& rng, std::int32_t total) const {
  const std::int64_t r = static_cast<std::int64_t>(rng.UniformIndex(total)) + 1;
  if (r > sum_) return size_;
  return narrow_.empty() ? Descend<false>(std::span<const std::int64_t>(wide_), width_, r)
                         : Descend<false>(std::span<const std::int32_t>(narrow_), width_, r);
}

// At each step the node pos + step covers the indices pos + 1 .. pos + step;
// the descent stays in it (steps left) exactly when the picked index lies
// there, so every node that holds the picked index loses one individual.
std::int32_t CountsPicker::PickAndRemove(RandomGenerator& rng, std::int32_t total) {
  const std::int64_t r = static_cast<std::int64_t>(rng.UniformIndex(total)) + 1;
  --sum_;
  return narrow_.empty() ? Descend<true>(std::span<std::int64_t>(wide_), width_, r)
                         : Descend<true>(std::span<std::int32_t>(narrow_), width_, r);
}

std::int64_t CountsPicker::Prefix(std::int32_t n) const {
  return narrow_.empty() ? PrefixOf(wide_, n) : PrefixOf(narrow_, n);
}

bool CountsPicker::Reachable(std::int32_t k, std::int32_t total) const {
  const std::int64_t before = Prefix(k);
  return Prefix(k + 1) > before && before < total;
}

void CountsPicker::Remove(std::int32_t k) {
  --sum_;
  for (std::int32_t i = k + 1; i <= width_; i += i & -i) {
    if (narrow_.empty())
      --wide_[i];
    else
      --narrow_[i];
  }
}

void WeightsPicker::Reset(std::span<const double> weights) {
  reach_.clear();
  reach_.reserve(weights.size());
  double c = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    c = i == 0 ? weights[0] : c + weights[i];
    reach_.push_back(c + 1e-10);
  }
  sum_ = c;
}

bool WeightsPicker::Reachable(std::int32_t k, double total) const {
  if (k == 0) return reach_[0] > 1e-10;
  return reach_[k] > reach_[k - 1] && reach_[k - 1] < total * RandomGenerator::kMaxUniform;
}

std::int32_t WeightsPicker::Pick(RandomGenerator& rng, double total) const {
  const double target = rng.UniformDeviate() * total;
  // The walk goes on while reach < target: it stops at the first reach that
  // is not below the target.
  return static_cast<std::int32_t>(std::lower_bound(reach_.begin(), reach_.end(), target) -
                                   reach_.begin());
}

}  // namespace tavo
