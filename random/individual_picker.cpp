#include "random/individual_picker.h"

#include <algorithm>
#include <bit>

namespace tavo {

CountsPicker::CountsPicker(std::span<const std::int32_t> counts)
    : size_(static_cast<std::int32_t>(counts.size())),
      width_(static_cast<std::int32_t>(std::bit_ceil(std::max<std::size_t>(counts.size(), 1)))) {
  tree_.assign(static_cast<std::size_t>(width_) + 1, 0);
  for (std::int32_t i = 1; i <= width_; ++i) {
    if (i <= size_) {
      tree_[i] += counts[i - 1];
      sum_ += counts[i - 1];
    }
    const std::int32_t parent = i + (i & -i);
    if (parent <= width_) tree_[parent] += tree_[i];
  }
}

// Smallest 0-based index whose prefix sum is at least r, for 1 <= r <= sum_.
std::int32_t CountsPicker::LowerBound(std::int64_t r) const {
  std::int32_t pos = 0;
  for (std::int32_t step = width_; step > 0; step >>= 1) {
    const std::int64_t below = tree_[pos + step];
    const bool right = below < r;
    pos = right ? pos + step : pos;
    r = right ? r - below : r;
  }
  return pos;
}

std::int32_t CountsPicker::Pick(RandomGenerator& rng, std::int32_t total) const {
  const std::int64_t r = static_cast<std::int64_t>(rng.UniformIndex(total)) + 1;
  return r > sum_ ? size_ : LowerBound(r);
}

// At each step the node pos + step covers the indices pos + 1 .. pos + step;
// the descent stays in it (steps left) exactly when the picked index lies
// there, so every node that holds the picked index loses one individual.
std::int32_t CountsPicker::PickAndRemove(RandomGenerator& rng, std::int32_t total) {
  std::int64_t r = static_cast<std::int64_t>(rng.UniformIndex(total)) + 1;
  std::int32_t pos = 0;
  for (std::int32_t step = width_; step > 0; step >>= 1) {
    std::int64_t& node = tree_[pos + step];
    const std::int64_t below = node;
    const bool right = below < r;
    node = right ? below : below - 1;
    pos = right ? pos + step : pos;
    r = right ? r - below : r;
  }
  --sum_;
  return pos;
}

std::int64_t CountsPicker::Prefix(std::int32_t n) const {
  std::int64_t sum = 0;
  for (std::int32_t i = n; i > 0; i -= i & -i) sum += tree_[i];
  return sum;
}

bool CountsPicker::Reachable(std::int32_t k, std::int32_t total) const {
  const std::int64_t before = Prefix(k);
  return Prefix(k + 1) > before && before < total;
}

void CountsPicker::Remove(std::int32_t k) {
  --sum_;
  for (std::int32_t i = k + 1; i <= width_; i += i & -i) --tree_[i];
}

WeightsPicker::WeightsPicker(std::span<const double> weights) {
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
