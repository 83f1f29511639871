#include "random/individual_picker.h"

#include <algorithm>
#include <bit>

namespace tavo {

CountsPicker::CountsPicker(std::span<const std::int32_t> counts)
    : tree_(counts.size() + 1, 0), size_(static_cast<std::int32_t>(counts.size())) {
  for (std::int32_t i = 1; i <= size_; ++i) {
    tree_[i] += counts[i - 1];
    sum_ += counts[i - 1];
    const std::int32_t parent = i + (i & -i);
    if (parent <= size_) tree_[parent] += tree_[i];
  }
  top_bit_ =
      size_ > 0 ? static_cast<std::int32_t>(std::bit_floor(static_cast<std::uint32_t>(size_))) : 0;
}

// Smallest 0-based index whose prefix sum is at least r; size_ if none.
std::int32_t CountsPicker::LowerBound(std::int64_t r) const {
  std::int32_t pos = 0;
  for (std::int32_t step = top_bit_; step > 0; step >>= 1) {
    if (pos + step <= size_ && tree_[pos + step] < r) {
      pos += step;
      r -= tree_[pos];
    }
  }
  return pos;
}

std::int32_t CountsPicker::Pick(RandomGenerator& rng, std::int32_t total) const {
  return LowerBound(static_cast<std::int64_t>(rng.UniformIndex(total)) + 1);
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
  for (std::int32_t i = k + 1; i <= size_; i += i & -i) --tree_[i];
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
