#pragma once
// The largest count the data set holds (a signed 32-bit integer), widened
// so that a sum can be compared with it before it overflows.

#include <cstdint>
#include <limits>

namespace tavo {

inline constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace tavo
