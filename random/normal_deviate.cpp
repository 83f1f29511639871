// The normal deviate: 128 strips of width 1/32 under exp(-x^2/2) on [0, 4).
// A private multiplicative congruential sequence, seeded from the generator's
// state, supplies 32 random bits per trial: the top byte picks the sign and
// the strip, two more bytes decide between the strip's rectangle and its
// alias, and the low 24 bits place x within the strip. The generator itself
// is drawn again only for the wedge test and for the tail beyond 4.

#include <cmath>

#include "random/deviates.h"

namespace tavo {
namespace {

constexpr std::uint32_t kPrivateMultiplier = 663608941u;
// Height unit: the density at 0 is 1 / kHeightUnit = 200.12 units.
constexpr double kHeightUnit = 0.004996971959878404;
constexpr double kTailScale = 1.861970434352886;
constexpr std::uint8_t kTail = 255;

double StripPoint(std::uint32_t strip, std::uint32_t bits) {
  return std::ldexp(static_cast<double>(strip * 16777216u + (bits & 0xFFFFFFu)), -29);
}

}  // namespace

const std::array<std::uint8_t, 128>& NormalThresholdTable() {
  static constexpr std::array<std::uint8_t, 128> kThreshold = {
      28, 32, 33, 36, 40, 43, 45, 47, 51, 53, 57, 59, 27, 37, 43, 54,  // 0-15
      28, 45, 60, 63, 49, 61, 52, 34, 63, 46, 34, 18, 47, 40, 36, 29,  // 16-31
      61, 57, 53, 51, 47, 43, 40, 37, 33, 31, 27, 25, 21, 19, 17, 14,  // 32-47
      11, 9,  8,  5,  54, 51, 49, 46, 44, 41, 39, 37, 35, 33, 31, 29,  // 48-63
      28, 26, 24, 23, 21, 20, 19, 18, 16, 15, 14, 13, 12, 12, 11, 10,  // 64-79
      9,  9,  8,  7,  7,  6,  6,  5,  5,  5,  4,  4,  4,  3,  3,  3,   // 80-95
      3,  3,  2,  2,  2,  2,  2,  2,  2,  1,  1,  1,  1,  1,  1,  1,   // 96-111
      1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,   // 112-127
  };
  return kThreshold;
}

const std::array<std::uint8_t, 128>& NormalAliasTable() {
  static constexpr std::array<std::uint8_t, 128> kAlias = {
      31, 30, 29, 28,  27, 26, 25, 24, 23, 22, 21, 20, 27, 26, 25, 24,  // 0-15
      23, 22, 21, 255, 19, 19, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12,  // 16-31
      19, 18, 17, 16,  15, 14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,   // 32-47
      3,  2,  1,  0,   23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12,  // 48-63
      11, 10, 9,  8,   7,  6,  5,  4,  3,  2,  1,  0,  51, 50, 49, 48,  // 64-79
      47, 46, 45, 44,  43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32,  // 80-95
      31, 30, 29, 28,  27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16,  // 96-111
      15, 14, 13, 12,  11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0,   // 112-127
  };
  return kAlias;
}

// height[i]: the density exp(-x^2/2) at x = i/32 in height units, rounded
// up, evaluated in double precision (height[22] is then exactly 158).
const std::array<std::int32_t, 129>& NormalHeightTable() {
  static const std::array<std::int32_t, 129> kHeight = [] {
    std::array<std::int32_t, 129> h{};
    for (int i = 0; i <= 128; ++i) {
      const double x = i / 32.0;
      h[i] = static_cast<std::int32_t>(std::ceil(std::exp(-x * x / 2) / kHeightUnit));
    }
    return h;
  }();
  return kHeight;
}

double NormalDeviate(RandomGenerator& rng) {
  const auto& thr = NormalThresholdTable();
  const auto& alias = NormalAliasTable();
  const auto& height = NormalHeightTable();

  std::uint32_t s = rng.GeneratorState();
  rng.UniformDeviate();
  for (;;) {
    s *= kPrivateMultiplier;
    const std::uint32_t b3 = s >> 24;
    const bool negative = (b3 & 0x80u) != 0;
    const std::uint32_t i = b3 & 0x7Fu;
    const std::int32_t j = static_cast<std::int32_t>(((s & 0xFFu) ^ ((s >> 16) & 0xFFu)) >> 2);
    double x = 0.0;
    if (j < thr[i]) {
      // Rectangle below the strip's lower height: accept at once; in the
      // wedge between the two heights test against the density.
      x = StripPoint(i, s);
      const std::int32_t wedge = height[i] - height[i + 1];
      if (j <= wedge) {
        const double u = rng.UniformDeviate();
        const double t = ((height[i + 1] - 1) + (wedge + 1) * u) * kHeightUnit;
        if (std::log(t) > -x * x / 2) continue;
      }
    } else if (alias[i] != kTail) {
      x = StripPoint(alias[i], s);
    } else {
      // Tail beyond 4 by inversion of a dominating density, then rejection.
      const double u1 = rng.UniformDeviate();
      const double u2 = rng.UniformDeviate();
      x = 0.25 / u1 + 3.75;
      const double t = kTailScale * u1 * u1 * u2;
      if (std::log(t) > 8 - x * x / 2) continue;
    }
    return negative ? -x : x;
  }
}

}  // namespace tavo
