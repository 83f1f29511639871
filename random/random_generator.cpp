#include "random/random_generator.h"

#include <cmath>

namespace tavo {
namespace {

constexpr int kWarmUpSteps = 8;

}  // namespace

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
