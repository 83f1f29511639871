#pragma once
// The methods of shuffling individuals: the radio group of five on the
// Actions page, and the null model a Run applies.

#include <cstdint>

namespace tavo {

// Index of the selected method in the radio group of five.
enum ShuffleMethod : std::int32_t {
  kNoMethodSelected = -1,
  kRetainSampleSizes = 0,       // "Retain sample sizes"
  kMakeSamplesIID = 1,          // "Make samples IID"
  kMakePatchy = 2,              // "Make patchy w/p="
  kMakeAggregated = 3,          // "Make aggregated w/neg. binom. k="
  kMakeSamplesExchangeable = 4  // "Make samples exchangeable"
};

// One of the five methods (not "none", not a stray index).
constexpr bool IsShuffleMethod(ShuffleMethod m) {
  return m >= kRetainSampleSizes && m <= kMakeSamplesExchangeable;
}

}  // namespace tavo
