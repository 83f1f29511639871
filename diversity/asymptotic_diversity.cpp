/*
 * Computes the limits from the frequency classes of a profile, with the undetected part supplied
 * by the caller for orders 0 and 1.
 */
#include "diversity/asymptotic_diversity.h"

#include <cmath>
#include <limits>

#include "diversity/shannon_tail.h"

namespace tavo {
double AsymptoticRichness(const SurveyProfile& p, const Undetected& u) {
  return static_cast<double>(p.observed) + u.f0;
}

double AsymptoticShannon(const SurveyProfile& p, const Undetected& u, const LogTables& tables) {
  const std::int64_t n = p.size;
  const auto size = static_cast<double>(n);
  long double entropy = 0.0L;
  for (const AbundanceClass& c : p.classes) {
    if (c.value > n - 1) continue;
    // For n = 5 and a value of 2 this is H(4) - H(1) = 1.083, weighted by 2/5 for each species. A
    // value of n would give zero.
    const long double digamma = tables.Harmonic(n - 1) - tables.Harmonic(c.value - 1);
    entropy += static_cast<long double>(c.species) * static_cast<long double>(c.value) /
               static_cast<long double>(size) * digamma;
  }
  const auto f1 = static_cast<double>(p.Frequency(1));
  if (f1 > 0.0) entropy += f1 / size * ShannonTailSeries(u.factor, n);
  const auto total = static_cast<double>(p.total);
  // The sum used value / size; this rescales it to shares of total. With total equal to size it is
  // just exp(entropy).
  return std::exp(size / total * static_cast<double>(entropy) + std::log(total / size));
}

double AsymptoticSimpson(const SurveyProfile& p) {
  if (p.pairSum == 0) return std::numeric_limits<double>::infinity();
  const auto size = static_cast<double>(p.size);
  const auto total = static_cast<double>(p.total);
  return (1.0 - 1.0 / size) * total * total / static_cast<double>(p.pairSum);
}

}  // namespace tavo
