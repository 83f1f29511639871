#pragma once
// Fast equivalents of the generator's weighted picks, for shuffles that make
// one pick per individual. RandomGenerator::PickByCounts and PickByWeights
// walk the species one by one; these find the index the walk would stop at
// in logarithmic time and consume the same single draw, so a shuffle gives
// the same result draw for draw whichever it uses.

#include <cstdint>
#include <span>
#include <vector>

#include "random/random_generator.h"

namespace tavo {

// Non-negative counts in a tree of nodes of kFanout children each. A node
// keeps, for every child, the sum of the counts under the children before
// it (an exclusive running sum); the leaves' children are the counts. The
// walk stops at the first index whose running sum reaches r in 1 .. total;
// that index has a count above 0, so it is the lower bound of r among the
// prefix sums, and the descent finds it a node at a time: in a node, the
// child to enter is the last one whose preceding sum is below r (the sums
// never decrease, so that is the number of them below r, less one), and r
// loses that sum on the way down. Children past the last index hold the
// node's whole sum, which is never below r, so they are never entered.
//
// A node's twenty sums sit in a few cache lines and are compared with r all
// at once (the loop compiles to vector compares), so a pick among 5,000
// species takes three such steps instead of thirteen halvings of a binary
// tree, each of which waits for the one before.
class CountsPicker {
 public:
  static constexpr std::int32_t kFanout = 20;

  CountsPicker() = default;
  explicit CountsPicker(std::span<const std::int32_t> counts) { Reset(counts); }
  // The picker of counts, in the storage of the last one.
  void Reset(std::span<const std::int32_t> counts);

  // One UniformIndex(total); the index PickByCounts(counts, total) returns.
  // Past the last index (size()) when the counts sum to less than total.
  std::int32_t Pick(RandomGenerator& rng, std::int32_t total) const;
  // Pick followed by Remove of the picked index, in one descent: the sums
  // that hold the picked index are those after the entered child in every
  // node on the way down. Needs a total of at most Sum(), so that the pick
  // lands on a real count.
  std::int32_t PickAndRemove(RandomGenerator& rng, std::int32_t total);
  // The count of k went down by one.
  void Remove(std::int32_t k);
  // Whether Pick(rng, total) can return k: k has individuals and the counts
  // before it sum to less than total.
  bool Reachable(std::int32_t k, std::int32_t total) const;
  std::int64_t Sum() const { return sum_; }
  std::int32_t size() const { return size_; }

 private:
  static constexpr int kMaxLevels = 9;  // 20^8 children cover any int32 index

  std::int64_t Prefix(std::int32_t n) const;  // sum of the first n counts

  // The nodes of every level, the root's level first; one of the two is
  // used. 32-bit sums when the counts sum to what 32 bits hold (the usual
  // case: half the memory, twice the sums per vector compare).
  std::vector<std::int32_t> narrow_;
  std::vector<std::int64_t> wide_;
  std::vector<std::int64_t> sums_;       // scratch of Reset: the sums of a level
  std::int64_t start_[kMaxLevels] = {};  // where each level begins, in sums
  int levels_ = 0;
  std::int32_t size_ = 0;
  std::int64_t sum_ = 0;
};

// Non-negative weights as running sums accumulated in the walk's order, each
// plus the walk's 1e-10 slack, so the stopping rule compares exactly the same
// doubles; the sums never decrease, so a bisection finds the stop.
class WeightsPicker {
 public:
  WeightsPicker() = default;
  explicit WeightsPicker(std::span<const double> weights) { Reset(weights); }
  // The picker of weights, in the storage of the last one.
  void Reset(std::span<const double> weights);

  // One uniform; the index PickByWeights(weights, total) returns, or
  // size() when the walk would run past the last index.
  std::int32_t Pick(RandomGenerator& rng, double total) const;
  // Whether Pick(rng, total) can return k: k has weight and the running sum
  // before it stays below the largest target.
  bool Reachable(std::int32_t k, double total) const;
  // The running sum over all weights, as the walk accumulates it.
  double Sum() const { return sum_; }
  std::int32_t size() const { return static_cast<std::int32_t>(reach_.size()); }

 private:
  std::vector<double> reach_;  // running sum + 1e-10
  double sum_ = 0;
};

}  // namespace tavo
