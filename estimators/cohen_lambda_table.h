#pragma once
// Cohen's auxiliary estimation function for singly truncated normal samples,
// tabulated at theta = 0.050, 0.051, ..., 0.859. The values are written by
// estimators/tools/make_cohen_lambda_table.cpp into cohen_lambda_table.cpp.

#include <array>
#include <cstddef>

namespace tavo {

inline constexpr std::size_t kCohenEntries = 810;

extern const std::array<double, kCohenEntries> kCohenTheta;
extern const std::array<double, kCohenEntries> kCohenLambda;

}  // namespace tavo
