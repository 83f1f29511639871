#pragma once
// The null models a Run can apply when it shuffles individuals.

#include <cstdint>

namespace tavo {

// The numbers are those the ".out" header prints under "shuffleoption";
// kNone is a request that names no method (refused when individuals are
// shuffled).
enum class ShuffleMethod : std::int32_t {
  kNone = -1,
  kRetainSampleSizes = 0,
  kMakeSamplesIID = 1,
  kMakePatchy = 2,
  kMakeAggregated = 3,
  kMakeSamplesExchangeable = 4
};

// One of the five methods (not "none", not a stray number).
constexpr bool IsShuffleMethod(ShuffleMethod m) {
  return m >= ShuffleMethod::kRetainSampleSizes && m <= ShuffleMethod::kMakeSamplesExchangeable;
}

}  // namespace tavo
