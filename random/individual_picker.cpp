#include "random/individual_picker.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace tavo {

namespace {

constexpr std::int32_t kFanout = CountsPicker::kFanout;

// One level of nodes over the sums of the level below (the counts, for the
// leaves), written from first on; sums become the new nodes' own sums. A
// node's sums are read before its own is written over them, at an index
// no larger.
template <class Node>
void BuildLevel(std::vector<std::int64_t>& sums, std::vector<Node>& nodes, std::int64_t first) {
  const std::size_t count = (sums.size() + kFanout - 1) / kFanout;
  for (std::size_t n = 0; n < count; ++n) {
    std::int64_t before = 0;
    for (std::size_t child = n * kFanout; child < (n + 1) * kFanout; ++child) {
      nodes[first + child] = static_cast<Node>(before);
      if (child < sums.size()) before += sums[child];
    }
    sums[n] = before;
  }
  sums.resize(count);
}

// The descent to the smallest 0-based index whose prefix sum is at least r,
// for 1 <= r <= the sum. With remove, every sum that holds the index loses
// one: in each node on the way, those of the children after the entered one.
template <bool remove, class Node>
std::int32_t Descend(Node* nodes, const std::int64_t* start, int levels, std::int64_t wide_r) {
  auto r = static_cast<std::remove_const_t<Node>>(wide_r);
  std::int64_t n = 0;
  for (int level = 0; level < levels; ++level) {
    Node* node = nodes + start[level] + n * kFanout;
    std::int32_t below = 0;
    for (std::int32_t i = 0; i < kFanout; ++i) below += node[i] < r;
    const std::int32_t child = below - 1;  // node[0] is 0, below r
    r -= node[child];
    if constexpr (remove)
      for (std::int32_t i = 0; i < kFanout; ++i) node[i] -= i > child;
    n = n * kFanout + child;
  }
  return static_cast<std::int32_t>(n);
}

// The index's entry in a level is its number there: the node is the number
// divided by the fanout, the child the remainder; a level up, the number is
// the node's.
template <class Node>
std::int64_t PrefixOf(const std::vector<Node>& nodes, const std::int64_t* start, int levels,
                      std::int64_t n) {
  std::int64_t sum = 0;
  for (int level = levels - 1; level >= 0; --level, n /= kFanout) sum += nodes[start[level] + n];
  return sum;
}

template <class Node>
void RemoveOne(std::vector<Node>& nodes, const std::int64_t* start, int levels, std::int64_t k) {
  for (int level = levels - 1; level >= 0; --level, k /= kFanout) {
    Node* node = nodes.data() + start[level] + k / kFanout * kFanout;
    for (std::int64_t i = k % kFanout + 1; i < kFanout; ++i) --node[i];
  }
}

}  // namespace

void CountsPicker::Reset(std::span<const std::int32_t> counts) {
  size_ = static_cast<std::int32_t>(counts.size());
  // The number of nodes of every level, the leaves' first, up to the root.
  std::int64_t nodes[kMaxLevels];
  levels_ = 0;
  std::int64_t below = std::max<std::int64_t>(size_, 1);
  do {
    below = nodes[levels_++] = (below + kFanout - 1) / kFanout;
  } while (below > 1);
  // Stored the root's level first, so that a descent reads forward.
  std::int64_t at = 0;
  for (int level = 0; level < levels_; ++level) {
    start_[level] = at;
    at += nodes[levels_ - 1 - level] * kFanout;
  }
  sums_.assign(counts.begin(), counts.end());
  sum_ = 0;
  for (std::int32_t c : counts) sum_ += c;
  // Only one of the two is in use, the other empty (which tells them apart).
  const bool narrow = sum_ <= std::numeric_limits<std::int32_t>::max();
  narrow ? wide_.clear() : narrow_.clear();
  narrow ? narrow_.resize(static_cast<std::size_t>(at))
         : wide_.resize(static_cast<std::size_t>(at));
  for (int level = levels_ - 1; level >= 0; --level)
    narrow ? BuildLevel(sums_, narrow_, start_[level]) : BuildLevel(sums_, wide_, start_[level]);
}

std::int32_t CountsPicker::Pick(RandomGenerator& rng, std::int32_t total) const {
  const std::int64_t r = static_cast<std::int64_t>(rng.UniformIndex(total)) + 1;
  if (r > sum_) return size_;
  return narrow_.empty() ? Descend<false>(wide_.data(), start_, levels_, r)
                         : Descend<false>(narrow_.data(), start_, levels_, r);
}

std::int32_t CountsPicker::PickAndRemove(RandomGenerator& rng, std::int32_t total) {
  const std::int64_t r = static_cast<std::int64_t>(rng.UniformIndex(total)) + 1;
  --sum_;
  return narrow_.empty() ? Descend<true>(wide_.data(), start_, levels_, r)
                         : Descend<true>(narrow_.data(), start_, levels_, r);
}

std::int64_t CountsPicker::Prefix(std::int32_t n) const {
  if (n >= size_) return sum_;
  return narrow_.empty() ? PrefixOf(wide_, start_, levels_, n)
                         : PrefixOf(narrow_, start_, levels_, n);
}

bool CountsPicker::Reachable(std::int32_t k, std::int32_t total) const {
  const std::int64_t before = Prefix(k);
  return Prefix(k + 1) > before && before < total;
}

void CountsPicker::Remove(std::int32_t k) {
  --sum_;
  narrow_.empty() ? RemoveOne(wide_, start_, levels_, k) : RemoveOne(narrow_, start_, levels_, k);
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
