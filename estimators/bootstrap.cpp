#include "estimators/bootstrap.h"

#include <array>
#include <cmath>

namespace tavo {

void Bootstrap(const CountRecord& counts, EstimateRecord& estimate,
               std::span<const std::int32_t> incidence, int m) {
  const double dm = m;
  // Most species share a few small incidences; each term is computed once
  // per incidence value (the same pow, so the sum is unchanged).
  constexpr std::int32_t kMemo = 256;
  std::array<double, kMemo> term{};
  std::array<bool, kMemo> known{};
  double boot = counts.Sobs;
  for (std::int32_t y : incidence) {
    if (y == 0) continue;
    if (y < 0 || y >= kMemo) {
      boot += std::pow(1.0 - y / dm, dm);
      continue;
    }
    if (!known[y]) {
      term[y] = std::pow(1.0 - y / dm, dm);
      known[y] = true;
    }
    boot += term[y];
  }
  estimate.Boot = boot;
}

}  // namespace tavo
