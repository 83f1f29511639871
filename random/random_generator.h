#pragma once
// The one uniform random number generator of tavo.
//
// Park and Miller's "minimal standard" multiplicative congruential generator
// (multiplier 16807, modulus 2^31 - 1; Comm. ACM 31, 1988), evaluated with
// Schrage's decomposition so that no product overflows, and passed through a
// Bays-Durham shuffle table of 32 entries to break up serial correlation.
// The output is capped just below 1.
//
// Runs are reproducible only if every caller consumes the generator in a
// fixed order, so each operation documents the draws it makes.

#include <array>
#include <cstdint>
#include <span>

namespace tavo {

class RandomGenerator {
 public:
  // Largest value UniformDeviate returns.
  static constexpr double kMaxUniform = 0.99999988;

  // Restarts the sequence from seed; no draws. Seed 0 is taken as 1. The two
  // seeds that the Schrage step sends to state 0 (where the generator would
  // return 0 for ever) are taken as 1 too, see SeedDrivesStateToZero.
  void SeedGenerator(std::uint32_t seed);

  // One step: a double in (0, 0.99999988].
  double UniformDeviate();

  // One uniform: an integer in 0 .. n-1, for n >= 1.
  std::int32_t UniformIndex(std::int32_t n);

  // The Park-Miller state, read as unsigned; no draws. Seeding with it
  // continues from here with a fresh table.
  std::uint32_t GeneratorState() const { return static_cast<std::uint32_t>(state_); }

  // One UniformIndex(total): an index chosen with probability proportional
  // to its count. The counts must be non-negative and sum to at least total;
  // otherwise the walk stops at counts.size(), past the last index.
  std::int32_t PickByCounts(std::span<const std::int32_t> counts, std::int32_t total);

  // One uniform: the first index whose running sum of weights, plus 1e-10,
  // reaches UniformDeviate() * total. The weights must sum to at least
  // total - 1e-10 (times the uniform's cap); otherwise weights.size().
  std::int32_t PickByWeights(std::span<const double> weights, double total);

  // True for the seeds whose Schrage steps reach state 0: as signed 32-bit
  // values they are multiples of 2^31 - 1 (2147483647 and 2147483649).
  static bool SeedDrivesStateToZero(std::uint32_t seed);

 private:
  void SchrageStep();

  std::int32_t state_ = 0;
  std::int32_t last_ = 0;
  std::array<std::int32_t, 32> table_{};
};

}  // namespace tavo
