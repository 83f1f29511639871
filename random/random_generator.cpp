#include "random/random_generator.h"

#include <cmath>

namespace tavo {
namespace {

constexpr std::int32_t kModulus = 2147483647;  // 2^31 - 1
constexpr std::int32_t kMultiplier = 16807;
constexpr std::int32_t kSchrageQ = 127773;        // kModulus / kMultiplier
constexpr std::int32_t kSchrageR = 2836;          // kModulus % kMultiplier
constexpr std::int32_t kTableDivisor = 67108864;  // 2^26: states 1..2^31-2 map to 0..31
constexpr double kScale = 4.656612875245797e-10;  // 1 / (2^31 - 1)
constexpr int kWarmUpSteps = 8;

// Reinterprets the low 32 bits as signed: the step's products and
// differences wrap modulo 2^32, as the 32-bit arithmetic it was written for.
std::int32_t Wrap32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

// Schrage: state * 16807 mod (2^31 - 1) without a 64-bit product. A seed
// above 2^31 - 1 enters as a negative state; the step then still lands in
// range after the correction.
void RandomGenerator::SchrageStep() {
  const std::int32_t k = state_ / kSchrageQ;
  const std::int64_t next = static_cast<std::int64_t>(kMultiplier) * (state_ - k * kSchrageQ) -
                            static_cast<std::int64_t>(kSchrageR) * k;
  state_ = Wrap32(next);
  if (state_ < 0) state_ += kModulus;
}

bool RandomGenerator::SeedDrivesStateToZero(std::uint32_t seed) {
  return static_cast<std::int32_t>(seed) % kModulus == 0 && seed != 0;
}

void RandomGenerator::SeedGenerator(std::uint32_t seed) {
  if (seed == 0 || SeedDrivesStateToZero(seed)) seed = 1;
  state_ = static_cast<std::int32_t>(seed);
  // Warm-up steps first, then the table is filled from its last entry down.
  const int steps = static_cast<int>(table_.size()) + kWarmUpSteps;
  for (int j = steps - 1; j >= 0; --j) {
    SchrageStep();
    if (j < static_cast<int>(table_.size())) table_[j] = state_;
  }
  last_ = table_[0];
}

// Bays-Durham: the previous output picks the table slot whose value is handed
// out now, and the fresh state takes its place.
double RandomGenerator::UniformDeviate() {
  SchrageStep();
  const std::int32_t j = last_ / kTableDivisor;
  last_ = table_[j];
  table_[j] = state_;
  const double t = last_ * kScale;
  return t <= kMaxUniform ? t : kMaxUniform;
}

std::int32_t RandomGenerator::UniformIndex(std::int32_t n) {
  return static_cast<std::int32_t>(std::floor(UniformDeviate() * n));
}

std::int32_t RandomGenerator::PickByCounts(std::span<const std::int32_t> counts,
                                           std::int32_t total) {
  const std::int64_t r = static_cast<std::int64_t>(UniformIndex(total)) + 1;
  std::size_t i = 0;
  std::int64_t c = counts[0];
  // Guarded walk: a caller that breaks the precondition gets counts.size(),
  // an index past the last species, instead of a read beyond the array.
  while (c < r || counts[i] == 0) {
    if (++i == counts.size()) break;
    c += counts[i];
  }
  return static_cast<std::int32_t>(i);
}

std::int32_t RandomGenerator::PickByWeights(std::span<const double> weights, double total) {
  const double target = UniformDeviate() * total;
  std::size_t i = 0;
  double c = weights[0];
  while (c + 1e-10 < target) {
    if (++i == weights.size()) break;
    c += weights[i];
  }
  return static_cast<std::int32_t>(i);
}

}  // namespace tavo
