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
#include <cmath>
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

  // n uniforms, their values unused: the generator then stands where a
  // copy of it stands after making those n draws elsewhere.
  void Skip(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) UniformDeviate();
  }

  // The Park-Miller state, read as unsigned; no draws. Seeding with it
  // continues from here with a fresh table.
  std::uint32_t GeneratorState() const { return static_cast<std::uint32_t>(state_); }

  // The uniforms drawn since this generator was made (a copy carries the
  // count on); seeding does not reset it. The difference over a call is the
  // number of draws the call made, whatever made them.
  std::int64_t Draws() const { return draws_; }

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

  // The next Park-Miller state, state * 16807 mod (2^31 - 1), by Schrage's
  // decomposition in 32-bit arithmetic, as the generator was written for.
  // A negative state (a seed above 2^31 - 1) lands in range too.
  static std::int32_t SchrageProduct(std::int32_t state);
  // The same for a state in 0 .. 2^31 - 1 by one 64-bit product and the
  // Mersenne reduction (2^31 = 1 mod 2^31 - 1): the product's high bits are
  // added to its low 31 bits and one modulus taken off if it is reached.
  // Both compute the exact remainder there (16807 * (2^31 - 1) gives 0 both
  // ways), so they agree; this one waits on half as many instructions.
  // Seeding leaves the state in that range, and each step keeps it there,
  // so the draws take this one.
  static std::int32_t MersenneProduct(std::int32_t state);

 private:
  static constexpr std::int32_t kModulus = 2147483647;  // 2^31 - 1
  static constexpr std::int32_t kMultiplier = 16807;
  static constexpr std::int32_t kSchrageQ = 127773;        // kModulus / kMultiplier
  static constexpr std::int32_t kSchrageR = 2836;          // kModulus % kMultiplier
  static constexpr std::int32_t kTableDivisor = 67108864;  // 2^26: states 1..2^31-2 map to 0..31
  static constexpr double kScale = 4.656612875245797e-10;  // 1 / (2^31 - 1)

  void SchrageStep() { state_ = SchrageProduct(state_); }

  std::int32_t state_ = 0;
  std::int32_t last_ = 0;
  std::int64_t draws_ = 0;
  std::array<std::int32_t, 32> table_{};
};

// The draws are defined here so that the loops of a shuffle, millions of
// draws a run, compile them inline instead of calling out for each.

// Schrage: state * 16807 mod (2^31 - 1) without a 64-bit product. A seed
// above 2^31 - 1 enters as a negative state; the step then still lands in
// range after the correction. The products and differences wrap modulo
// 2^32, as the 32-bit arithmetic it was written for.
inline std::int32_t RandomGenerator::SchrageProduct(std::int32_t state) {
  const std::int32_t k = state / kSchrageQ;
  const std::int64_t next = static_cast<std::int64_t>(kMultiplier) * (state - k * kSchrageQ) -
                            static_cast<std::int64_t>(kSchrageR) * k;
  state = static_cast<std::int32_t>(static_cast<std::uint32_t>(next));
  return state < 0 ? state + kModulus : state;
}

inline std::int32_t RandomGenerator::MersenneProduct(std::int32_t state) {
  constexpr std::uint64_t kMod = kModulus;
  const std::uint64_t product = kMultiplier * static_cast<std::uint64_t>(state);
  const std::uint64_t folded = (product & kMod) + (product >> 31);
  return static_cast<std::int32_t>(folded >= kMod ? folded - kMod : folded);
}

// Bays-Durham: the previous output picks the table slot whose value is handed
// out now, and the fresh state takes its place.
inline double RandomGenerator::UniformDeviate() {
  ++draws_;
  state_ = MersenneProduct(state_);
  const std::int32_t j = last_ / kTableDivisor;
  last_ = table_[j];
  table_[j] = state_;
  const double t = last_ * kScale;
  return t <= kMaxUniform ? t : kMaxUniform;
}

inline std::int32_t RandomGenerator::UniformIndex(std::int32_t n) {
  return static_cast<std::int32_t>(std::floor(UniformDeviate() * n));
}

}  // namespace tavo
