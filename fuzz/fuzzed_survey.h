#pragma once
// The tiny surveys of the fuzz targets that run whole computations: at most
// 20 species in 20 samples, as a matrix file made from the fuzzed bytes, so
// that every input is a table the loader takes and the work per input stays
// small.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

namespace tavo::fuzz {

constexpr std::int32_t kMaxSurveySize = 20;

// Counts of at most 1, 3, 30 or 1000: incidence data, sparse, typical and
// abundant surveys each get their share of the inputs.
inline std::string MatrixFile(FuzzedDataProvider& in, std::int32_t S, std::int32_t Q) {
  const int maxCount = in.PickValueInArray({1, 3, 30, 1000});
  std::string text = "fuzzed survey\n" + std::to_string(S) + " " + std::to_string(Q) + "\n";
  for (std::int32_t q = 0; q < Q; ++q) {
    for (std::int32_t k = 0; k < S; ++k)
      text += std::to_string(in.ConsumeIntegralInRange(0, maxCount)) + " ";
    text += "\n";
  }
  return text;
}

}  // namespace tavo::fuzz
