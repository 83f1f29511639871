/*
 * Inverts the coverage curve to find the size that reaches a target. SizeForCoverage returns the
 * reference size itself on an exact match, searches below it with BelowReference, and uses a
 * logarithm beyond it.
 */
#include "diversity/coverage_target.h"

#include <cmath>

namespace tavo {
namespace {

CoverageSize BelowReference(const HillCurve& curve, double target) {
  std::int64_t low = 0;  // C(0) = 0 <= target
  std::int64_t high = curve.Profile().size;
  // Coverage at low stays at or below target and at high above it, so the final divisor is
  // positive. With 0.5 at size 4 and 0.6 at 5, target 0.53 gives 4.3.
  while (high - low > 1) {
    const std::int64_t middle = low + (high - low) / 2;
    if (curve.Coverage(static_cast<double>(middle)) <= target) {
      low = middle;
    } else {
      high = middle;
    }
  }
  const double atLow = low == 0 ? 0.0 : curve.Coverage(static_cast<double>(low));
  const double atHigh = curve.Coverage(static_cast<double>(high));
  const double m = static_cast<double>(low) + (target - atLow) / (atHigh - atLow);
  if (m < 1.0) return {1.0, curve.Coverage(1.0)};
  return {m, curve.Coverage(m)};
}

}  // namespace

std::optional<CoverageSize> SizeForCoverage(const HillCurve& curve, double target) {
  const SurveyProfile& p = curve.Profile();
  const auto size = static_cast<double>(p.size);
  const double reference = curve.Coverage(size);
  if (target == reference) return CoverageSize{size, reference};
  if (target < reference) return BelowReference(curve, target);
  const auto f1 = static_cast<double>(p.Frequency(1));
  const double factor = curve.UndetectedPart().factor;
  if (target >= 1.0 || f1 == 0.0 || factor <= 0.0 || factor >= 1.0) return std::nullopt;
  // Solves 1 - target = f1 / total * factor^(m - size + 1). With size and total 10, f1 4, factor
  // 0.5 and target 0.9, the logarithms give 2 and m is 11.
  const double m =
      size - 1.0 + std::log(static_cast<double>(p.total) * (1.0 - target) / f1) / std::log(factor);
  return CoverageSize{m, curve.Coverage(m)};
}

}  // namespace tavo
