#include "diversity/chao_richness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavo {
namespace {

// The variance formulas are approximations, and with very few individuals
// or units they can fall below zero (in the case without undetected
// species the subtracted square then outweighs the sum). The spread is
// undefined there, not zero; the estimate still stands.
ChaoRichness WithoutSpread(double estimate) {
  constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();
  return {estimate, kUndefined, kUndefined, kUndefined};
}

// Without singletons (or with a single one and no doubletons) nothing is
// added to S_obs; the variance and the interval then come from the chance
// that each observed species might have been missed.
ChaoRichness WithoutUndetected(const SurveyProfile& p, double z) {
  const auto observed = static_cast<double>(p.observed);
  double variance = 0.0;
  double missed = 0.0;
  double weighted = 0.0;
  for (const AbundanceClass& c : p.classes) {
    const auto k = static_cast<double>(c.value);
    const auto f = static_cast<double>(c.species);
    variance += f * (std::exp(-k) - std::exp(-2.0 * k));
    missed += f * std::exp(-k);
    weighted += k * std::exp(-k) * f;
  }
  variance -= weighted * weighted / static_cast<double>(p.size);
  if (!(variance >= 0.0)) return WithoutSpread(observed);
  const double share = missed / observed;
  const double se = std::sqrt(variance);
  const double centre = observed / (1.0 - share);
  const double half = z * se / (1.0 - share);
  return {observed, se, std::max(observed, centre - half), centre + half};
}

}  // namespace

ChaoRichness EstimateChaoRichness(const SurveyProfile& p, double z) {
  const auto observed = static_cast<double>(p.observed);
  const auto f1 = static_cast<double>(p.Frequency(1));
  const auto f2 = static_cast<double>(p.Frequency(2));
  const double k = (static_cast<double>(p.size) - 1.0) / static_cast<double>(p.size);
  ChaoRichness chao;
  double variance = 0.0;
  if (f1 > 0.0 && f2 > 0.0) {
    const double r = f1 / f2;
    chao.estimate = observed + k * f1 * f1 / (2.0 * f2);
    variance = f2 * (k * r * r / 2.0 + k * k * r * r * r + k * k * r * r * r * r / 4.0);
  } else if (f1 > 1.0) {
    chao.estimate = observed + k * f1 * (f1 - 1.0) / 2.0;
    variance = k * f1 * (f1 - 1.0) / 2.0 + k * k * f1 * (2.0 * f1 - 1.0) * (2.0 * f1 - 1.0) / 4.0 -
               k * k * f1 * f1 * f1 * f1 / (4.0 * chao.estimate);
  } else {
    return WithoutUndetected(p, z);
  }
  if (!(variance >= 0.0)) return WithoutSpread(chao.estimate);
  chao.se = std::sqrt(variance);
  const double t = chao.estimate - observed;
  const double spread = std::exp(z * std::sqrt(std::log(1.0 + variance / (t * t))));
  chao.lower = observed + t / spread;
  chao.upper = observed + t * spread;
  return chao;
}

}  // namespace tavo
