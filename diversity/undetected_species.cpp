/*
 * Derives the unseen-species estimate and its shrink factor from the singleton and doubleton
 * counts, with a separate form when there are no doubletons.
 */
#include "diversity/undetected_species.h"

namespace tavo {

Undetected EstimateUndetected(const SurveyProfile& p) {
  const auto n = static_cast<double>(p.size);
  const auto f1 = static_cast<double>(p.Frequency(1));
  const auto f2 = static_cast<double>(p.Frequency(2));
  Undetected u;
  if (f1 == 0.0) return u;
  if (f2 > 0.0) {
    u.f0 = (n - 1.0) / n * f1 * f1 / (2.0 * f2);
    u.factor = (n - 1.0) * f1 / ((n - 1.0) * f1 + 2.0 * f2);
  } else {
    // For n = 10 and f1 = 3 this gives f0 = 2.7 and factor = 18 / 20 = 0.9; a lone singleton gives
    // 0 for both.
    u.f0 = (n - 1.0) / n * f1 * (f1 - 1.0) / 2.0;
    u.factor = (n - 1.0) * (f1 - 1.0) / ((n - 1.0) * (f1 - 1.0) + 2.0);
  }
  return u;
}

}  // namespace tavo
