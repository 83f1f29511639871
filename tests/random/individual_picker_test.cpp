#include "random/individual_picker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace tavo {
namespace {

// The fast picks must return exactly what the generator's walks return for
// the same draw, also while individuals are being removed.
TEST(CountsPicker, AgreesWithTheWalkWhileIndividualsAreRemoved) {
  RandomGenerator data;
  data.SeedGenerator(11);
  for (int trial = 0; trial < 40; ++trial) {
    const std::int32_t species = 1 + data.UniformIndex(300);
    std::vector<std::int32_t> counts(species);
    std::int32_t total = 0;
    for (std::int32_t& c : counts)
      total += c = data.UniformIndex(4) == 0 ? 0 : data.UniformIndex(20);
    if (total == 0) continue;
    CountsPicker picker(counts);
    RandomGenerator fast, walk;
    fast.SeedGenerator(1000 + trial);
    walk.SeedGenerator(1000 + trial);
    for (std::int32_t remaining = total; remaining >= 1; --remaining) {
      const std::int32_t k = picker.Pick(fast, remaining);
      ASSERT_EQ(k, walk.PickByCounts(counts, remaining)) << "trial " << trial;
      ASSERT_GT(counts[k], 0);
      --counts[k];
      picker.Remove(k);
    }
  }
}

// The one-descent PickAndRemove must leave the same picks and the same tree
// as Pick followed by Remove, for counts of every size (sizes that are no
// multiple of the fanout leave children past the last index).
TEST(CountsPicker, PickAndRemoveEqualsPickThenRemove) {
  RandomGenerator data;
  data.SeedGenerator(29);
  for (int trial = 0; trial < 60; ++trial) {
    const std::int32_t species = 1 + data.UniformIndex(trial < 20 ? 9 : 700);
    std::vector<std::int32_t> counts(species);
    std::int32_t total = 0;
    for (std::int32_t& c : counts)
      total += c = data.UniformIndex(3) == 0 ? 0 : data.UniformIndex(50);
    CountsPicker fused(counts), plain(counts);
    RandomGenerator fast, slow;
    fast.SeedGenerator(500 + trial);
    slow.SeedGenerator(500 + trial);
    for (std::int32_t remaining = total; remaining >= 1; --remaining) {
      const std::int32_t k = plain.Pick(slow, remaining);
      plain.Remove(k);
      ASSERT_EQ(fused.PickAndRemove(fast, remaining), k) << "trial " << trial;
      ASSERT_EQ(fused.Sum(), plain.Sum());
    }
    for (std::int32_t k = 0; k < species; ++k) ASSERT_FALSE(fused.Reachable(k, 1));
  }
}

// Four levels of nodes (more than 8,000 species), mostly empty, with the
// individuals of a large survey: the picks and removals stay the walk's.
TEST(CountsPicker, ManyLevelsAgreeWithTheWalk) {
  RandomGenerator data;
  data.SeedGenerator(41);
  for (const std::int32_t species : {8000, 8001, 9377}) {
    std::vector<std::int32_t> counts(species);
    std::int32_t total = 0;
    for (std::int32_t& c : counts)
      total += c = data.UniformIndex(5) == 0 ? data.UniformIndex(60) : 0;
    CountsPicker picker(counts);
    RandomGenerator fast, walk;
    fast.SeedGenerator(species);
    walk.SeedGenerator(species);
    for (std::int32_t remaining = total; remaining > total - 3000; --remaining) {
      const std::int32_t k = walk.PickByCounts(counts, remaining);
      ASSERT_EQ(picker.PickAndRemove(fast, remaining), k) << species << " species";
      --counts[k];
    }
    for (std::int32_t k = 0; k < species; k += 97)
      ASSERT_EQ(picker.Reachable(k, total), counts[k] > 0) << k;
  }
}

// Counts summing past 32 bits take the 64-bit tree; the picks stay the
// lower bound of the draw among the prefix sums.
TEST(CountsPicker, CountsBeyondThirtyTwoBitsPickByTheirPrefixSums) {
  const std::vector<std::int32_t> counts{1500000000, 0, 1500000000, 7};
  CountsPicker picker(counts);
  RandomGenerator fast, draws;
  fast.SeedGenerator(3);
  draws.SeedGenerator(3);
  constexpr std::int32_t kTotal = 2147483647;
  for (int n = 0; n < 200; ++n) {
    const std::int32_t r = draws.UniformIndex(kTotal) + 1;
    const std::int32_t expected = r <= 1500000000 ? 0 : 2;
    ASSERT_EQ(n % 2 ? picker.Pick(fast, kTotal) : picker.PickAndRemove(fast, kTotal), expected);
  }
  EXPECT_EQ(picker.Sum(), 3000000007 - 100);
}

TEST(CountsPicker, StopsPastTheEndWhenTheCountsFallShort) {
  const std::vector<std::int32_t> counts{0, 2, 0};
  CountsPicker picker(counts);
  RandomGenerator rng;
  rng.SeedGenerator(5);
  bool past = false;
  for (int n = 0; n < 100; ++n) {
    const std::int32_t k = picker.Pick(rng, 4);
    ASSERT_TRUE(k == 1 || k == 3);
    past |= k == 3;
  }
  EXPECT_TRUE(past);
}

struct WeightsCase {
  const char* name;
  std::vector<double> weights;
  double total;
  friend void PrintTo(const WeightsCase& c, std::ostream* os) { *os << c.name; }
};

class WeightsPickerWalk : public ::testing::TestWithParam<WeightsCase> {};

TEST_P(WeightsPickerWalk, AgreesWithTheWalk) {
  const WeightsCase& c = GetParam();
  WeightsPicker picker(c.weights);
  RandomGenerator fast, walk;
  fast.SeedGenerator(21);
  walk.SeedGenerator(21);
  for (int n = 0; n < 20000; ++n)
    ASSERT_EQ(picker.Pick(fast, c.total), walk.PickByWeights(c.weights, c.total));
}

std::vector<double> Proportions(int n, std::uint32_t seed, double sum) {
  RandomGenerator rng;
  rng.SeedGenerator(seed);
  std::vector<double> w(n);
  double total = 0;
  for (double& x : w) total += x = rng.UniformIndex(3) == 0 ? 0.0 : rng.UniformDeviate();
  for (double& x : w) x *= sum / total;
  return w;
}

INSTANTIATE_TEST_SUITE_P(
    Picks, WeightsPickerWalk,
    ::testing::Values(WeightsCase{"Single", {1.0}, 1.0},
                      WeightsCase{"ZerosAround", {0.0, 0.0, 0.5, 0.0, 0.5, 0.0}, 1.0},
                      WeightsCase{"Many", Proportions(5000, 3, 1.0), 1.0},
                      WeightsCase{"ShortSumOwnTotal", Proportions(700, 4, 0.6), 0.6},
                      WeightsCase{"Tiny", {1e-12, 1e-12, 1.0}, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Reachable: the species a pick can return for the given total. Counts
// beyond the total, and weights beyond the largest target, are out of reach.
TEST(Pickers, ReachableSpeciesAreThoseAPickCanReturn) {
  struct CountsCase {
    std::vector<std::int32_t> counts;
    std::int32_t total;
    std::vector<bool> reachable;
  };
  const CountsCase counts[] = {
      {{2, 0, 2, 2}, 6, {true, false, true, true}},
      {{2, 0, 2, 2}, 4, {true, false, true, false}},
      {{2, 0, 2, 2}, 5, {true, false, true, true}},
      {{0, 1}, 1, {false, true}},
  };
  for (const CountsCase& c : counts) {
    CountsPicker picker(c.counts);
    for (std::size_t k = 0; k < c.counts.size(); ++k)
      EXPECT_EQ(picker.Reachable(static_cast<std::int32_t>(k), c.total), c.reachable[k])
          << "counts case " << &c - counts << ", species " << k;
  }
  struct WeightsReach {
    std::vector<double> weights;
    double total;
    std::vector<bool> reachable;
  };
  const WeightsReach weights[] = {
      {{0.5, 0.0, 0.5}, 1.0, {true, false, true}},
      {{0.6, 0.6, 0.3}, 1.0, {true, true, false}},
      {{0.0, 0.2, 0.2}, 0.4, {false, true, true}},
  };
  for (const WeightsReach& c : weights) {
    WeightsPicker picker(c.weights);
    for (std::size_t k = 0; k < c.weights.size(); ++k)
      EXPECT_EQ(picker.Reachable(static_cast<std::int32_t>(k), c.total), c.reachable[k])
          << "weights case " << &c - weights << ", species " << k;
  }
}

}  // namespace
}  // namespace tavo
