#pragma once
// Exit statuses of tavo-cli.

namespace tavo {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // loading, validation or writing failed
inline constexpr int kExitUsage = 2;

}  // namespace tavo
