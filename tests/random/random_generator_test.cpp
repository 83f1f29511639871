/*
 * Tests a seeded generator of uniform deviates and the picks built on it. Known seeds pin the
 * state and the first draws, and pairs of seeds that must act alike are compared draw by draw. The
 * two ways of stepping the state are checked against each other, and the picks are compared with a
 * plain running-sum walk fed by a twin generator. The twins work only while both are seeded alike
 * and make the same draws in the same order.
 */
#include "random/random_generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace tavo {
namespace {

// An expected sequence. State 0 can mark an unchecked case because seeding is not expected to
// leave that state.
struct SeedCase {
  std::uint32_t seed;
  std::uint32_t state;           // 0: not checked
  std::vector<double> uniforms;  // the first draws, to 10 digits
};

class KnownSeeds : public ::testing::TestWithParam<SeedCase> {};

TEST_P(KnownSeeds, GiveTheirStateAndFirstDeviates) {
  const SeedCase& c = GetParam();
  RandomGenerator g;
  g.SeedGenerator(c.seed);
  // The state is read before the first deviate, since drawing changes it.
  if (c.state != 0) {
    EXPECT_EQ(g.GeneratorState(), c.state);
  }
  for (double expected : c.uniforms) EXPECT_NEAR(g.UniformDeviate(), expected, 1e-10);
}

// Seeds 0 and 1 share one expected sequence, so 0 is a usable seed and stands for 1.
INSTANTIATE_TEST_SUITE_P(
    Generator, KnownSeeds,
    ::testing::Values(SeedCase{0, 784558821, {0.4159993569, 0.0919648908, 0.7564104860}},
                      SeedCase{1, 784558821, {0.4159993569, 0.0919648908, 0.7564104860}},
                      SeedCase{12345, 0, {0.9231205717}}));

// Seeds a new generator on each call, so two calls share no state and can be compared directly.
std::vector<double> Draws(std::uint32_t seed, int n) {
  RandomGenerator g;
  g.SeedGenerator(seed);
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(g.UniformDeviate());
  return out;
}

struct SameSequenceCase {
  const char* name;
  std::uint32_t a;
  std::uint32_t b;
};

class SameSequence : public ::testing::TestWithParam<SameSequenceCase> {};

// The deviates are compared exactly, as equal states must give equal doubles. In the
// NegativeStates pair the seeds read as signed 32-bit numbers are -1 and -2147483648, which differ
// by 2147483647, the modulus, and so lead to the same state.
TEST_P(SameSequence, SeedsGiveIdenticalDraws) {
  EXPECT_EQ(Draws(GetParam().a, 2000), Draws(GetParam().b, 2000));
}

// Seeds above 2^31 - 1 enter the first step as negative states. The two
// seeds that would drive the state to 0 (and every deviate to 0) are taken
// as seed 1.
INSTANTIATE_TEST_SUITE_P(
    Generator, SameSequence,
    ::testing::Values(SameSequenceCase{"Zero_One", 0, 1},
                      SameSequenceCase{"NegativeStates", 4294967295u, 2147483648u},
                      SameSequenceCase{"ZeroState_2147483647", 2147483647u, 1},
                      SameSequenceCase{"ZeroState_2147483649", 2147483649u, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RandomGenerator, OnlyMultiplesOfTheModulusDriveTheStateToZero) {
  // Read as signed, the second seed is -2147483647, so both are the modulus up to the sign. Seed 0
  // is not reported below; it gives the draws of seed 1.
  EXPECT_TRUE(RandomGenerator::SeedDrivesStateToZero(2147483647u));
  EXPECT_TRUE(RandomGenerator::SeedDrivesStateToZero(2147483649u));
  for (std::uint32_t seed : {0u, 1u, 2147483646u, 2147483648u, 4294967295u})
    EXPECT_FALSE(RandomGenerator::SeedDrivesStateToZero(seed)) << seed;
  RandomGenerator g;
  g.SeedGenerator(2147483647u);
  EXPECT_NE(g.GeneratorState(), 0u);
}

// The draws step the state by the Mersenne reduction, seeding by Schrage's
// decomposition: the two agree on every state seeding can leave, 0 to
// 2^31 - 1, which the draws never leave.
TEST(RandomGenerator, TheDrawsStepTheStateAsSchragesDecompositionDoes) {
  // A fixed seed makes a failing state turn up again on the next run.
  std::mt19937 random(2026);
  std::uniform_int_distribution<std::int32_t> anyState(0, 2147483647);
  // The ends of the range are listed by hand, because 200000 random states out of two billion
  // would almost surely miss them.
  std::vector<std::int32_t> states = {0, 1, 2, 127773, 127774, 2147483645, 2147483646, 2147483647};
  for (int i = 0; i < 200000; ++i) states.push_back(anyState(random));
  for (std::int32_t state : states)
    ASSERT_EQ(RandomGenerator::MersenneProduct(state), RandomGenerator::SchrageProduct(state))
        << state;
  for (std::uint32_t seed :
       {0u, 1u, 2147483646u, 2147483647u, 2147483648u, 2147483649u, 4294967295u, 3000000000u}) {
    RandomGenerator g;
    g.SeedGenerator(seed);
    // The state is compared as unsigned, so a negative state left by seeding would show up as a
    // value above 2^31 - 1.
    EXPECT_LE(g.GeneratorState(), 2147483647u) << seed;
  }
}

TEST(RandomGenerator, DeviatesStayInsideTheOpenUnitIntervalCappedBelowOne) {
  for (std::uint32_t seed : {1u, 7u, 12345u, 2147483646u, 2147483648u, 4294967295u}) {
    RandomGenerator g;
    g.SeedGenerator(seed);
    for (int i = 0; i < 20000; ++i) {
      const double u = g.UniformDeviate();
      ASSERT_GT(u, 0.0);
      ASSERT_LE(u, RandomGenerator::kMaxUniform);
      // A range of one leaves only index 0, so a deviate rounded up to 1 would show here first.
      ASSERT_EQ(g.UniformIndex(1), 0);
      const std::int32_t k = g.UniformIndex(37);
      ASSERT_GE(k, 0);
      ASSERT_LT(k, 37);
    }
  }
}

TEST(RandomGenerator, SeedingAgainRestartsTheSequenceAndTheStateIsAValidSeed) {
  RandomGenerator g;
  g.SeedGenerator(99);
  // Elements of a braced list are evaluated from left to right, so the two draws keep their order.
  const std::vector<double> first = {g.UniformDeviate(), g.UniformDeviate()};
  for (int i = 0; i < 10; ++i) g.UniformDeviate();
  const std::uint32_t carried = g.GeneratorState();
  // Both 0 and the modulus are excluded, so the state can be passed on as a seed without being
  // replaced by seed 1.
  EXPECT_GE(carried, 1u);
  EXPECT_LE(carried, 2147483646u);
  g.SeedGenerator(99);
  EXPECT_EQ((std::vector<double>{g.UniformDeviate(), g.UniformDeviate()}), first);
}

// The picks are checked against a twin generator: the index must be the one
// the running sums select for the draw the twin makes.
struct CountsCase {
  std::vector<std::int32_t> counts;
};

class PickByCountsWalk : public ::testing::TestWithParam<CountsCase> {};

TEST_P(PickByCountsWalk, ReturnsTheFirstIndexWhoseRunningSumReachesTheDraw) {
  const std::vector<std::int32_t>& counts = GetParam().counts;
  std::int32_t total = 0;
  for (std::int32_t c : counts) total += c;
  RandomGenerator g, twin;
  g.SeedGenerator(4242);
  twin.SeedGenerator(4242);
  for (int n = 0; n < 3000; ++n) {
    const std::int32_t k = g.PickByCounts(counts, total);
    // The twin repeats the single draw of the pick. Adding 1 makes r run from 1 to total, so a
    // leading zero count can never satisfy it.
    const std::int32_t r = twin.UniformIndex(total) + 1;
    // With counts {0, 0, 3, 0, 1, 0}, r = 3 stops at index 2, where the sum reaches 3; r = 4
    // passes it and the empty index 3 and stops at index 4.
    std::int32_t sum = 0, expected = 0;
    while (sum + counts[expected] < r) sum += counts[expected++];
    ASSERT_EQ(k, expected);
    ASSERT_GT(counts[k], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Generator, PickByCountsWalk,
                         ::testing::Values(CountsCase{{5}}, CountsCase{{0, 0, 3, 0, 1, 0}},
                                           CountsCase{{1, 2, 3, 4, 5, 6, 7}},
                                           CountsCase{{0, 1000, 0, 0, 1}}));

struct WeightsCase {
  std::vector<double> weights;
  double total;
};

class PickByWeightsWalk : public ::testing::TestWithParam<WeightsCase> {};

// Weights are compared with a tolerance of 1e-10, so a target above the full sum by rounding alone
// still stops at the last index. With {0.0, 0.25, 0.0, 0.75} a target of 0.2 gives index 1 and
// 0.26 gives index 3.
TEST_P(PickByWeightsWalk, ReturnsTheFirstIndexWhoseRunningSumReachesTheTarget) {
  const WeightsCase& c = GetParam();
  RandomGenerator g, twin;
  g.SeedGenerator(777);
  twin.SeedGenerator(777);
  for (int n = 0; n < 3000; ++n) {
    const std::int32_t k = g.PickByWeights(c.weights, c.total);
    const double target = twin.UniformDeviate() * c.total;
    std::size_t expected = 0;
    double sum = c.weights[0];
    while (sum + 1e-10 < target) sum += c.weights[++expected];
    ASSERT_EQ(k, static_cast<std::int32_t>(expected));
  }
}

INSTANTIATE_TEST_SUITE_P(Generator, PickByWeightsWalk,
                         ::testing::Values(WeightsCase{{1.0}, 1.0},
                                           WeightsCase{{0.0, 0.25, 0.0, 0.75}, 1.0},
                                           WeightsCase{{0.1, 0.2, 0.3, 0.4}, 1.0},
                                           WeightsCase{{0.2, 0.3}, 0.5}));

// The totals passed in are larger than the sums. With counts, a draw of 1 gives index 1 and draws
// of 2 to 5 give 3, the size of the list; with weights, targets beyond 0.1 give 2. Callers must
// therefore expect an index one past the end.
TEST(RandomGenerator, WalksThatCannotReachTheTargetStopPastTheLastIndex) {
  RandomGenerator g;
  g.SeedGenerator(3);
  const std::vector<std::int32_t> counts{0, 1, 0};
  const std::vector<double> weights{0.0, 0.1};
  bool countsOverran = false, weightsOverran = false;
  for (int n = 0; n < 200; ++n) {
    const std::int32_t k = g.PickByCounts(counts, 5);
    ASSERT_TRUE(k == 1 || k == 3);
    countsOverran |= k == 3;
    const std::int32_t w = g.PickByWeights(weights, 1.0);
    ASSERT_TRUE(w <= 1 || w == 2);
    weightsOverran |= w == 2;
  }
  // The flags prove that the overrun really happened, since the loop would also accept picks that
  // all stayed inside.
  EXPECT_TRUE(countsOverran);
  EXPECT_TRUE(weightsOverran);
}

}  // namespace
}  // namespace tavo
