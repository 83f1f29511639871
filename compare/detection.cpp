/*
 * Estimates from one assemblage's counts how much the sample missed: DetectionOf shrinks the
 * observed shares to make room for unseen species and gets their rounded-up number from
 * CeilUndetected.
 */
#include "compare/detection.h"

#include <cmath>

#include "diversity/undetected_species.h"

namespace tavo {

std::int64_t CeilUndetected(std::int64_t f1, std::int64_t f2, std::int64_t num, std::int64_t den,
                            std::int64_t d) {
  // With num = den = 1 and d = 2, f1 = 3 and f2 = 2 give 9 / 4, rounded up to 3, while f1 = 1 and
  // f2 = 0 give 0.
  const std::int64_t top = f2 > 0 ? num * f1 * f1 : num * f1 * (f1 - 1);
  const std::int64_t bottom = f2 > 0 ? den * d * f2 : den * d;
  return top <= 0 ? 0 : (top + bottom - 1) / bottom;
}

Detection DetectionOf(const Assemblage& a, const AssemblageSums& s, DataKind kind) {
  const SurveyProfile profile = MakeProfile(a.counts, kind, a.units);
  const Undetected u = EstimateUndetected(profile);
  const auto n = static_cast<double>(s.size);
  const auto f1 = static_cast<double>(s.f1);
  const auto f2 = static_cast<double>(s.f2);
  Detection d;
  // The detected shares use A with its f2 = 0 switch (diversity 2.1, 3).
  const double deficitOfShares = f1 / n * u.factor;
  double spread = 0.0;
  for (std::int64_t x : a.counts) {
    const double p = static_cast<double>(x) / n;
    spread += p * std::exp(n * std::log1p(-p));
  }
  // This w makes the amounts taken off below add up to deficitOfShares. A lone species with p = 1
  // leaves spread at 0, so the test avoids dividing by it.
  const double w = u.f0 == 0.0 || spread == 0.0 ? 0.0 : deficitOfShares / spread;
  for (std::int64_t x : a.counts) {
    const double p = static_cast<double>(x) / n;
    d.shares.push_back(p * (1.0 - w * std::exp(n * std::log1p(-p))));
  }
  if (kind == DataKind::kAbundance) {
    // The coverage of the pair assemblage takes A without the switch.
    const double a2 = f1 == 0.0 ? 0.0 : (n - 1.0) * f1 / ((n - 1.0) * f1 + 2.0 * f2);
    d.deficit = f1 / n * a2;
    d.undetected = CeilUndetected(s.f1, s.f2, 1, 1, 2);
  } else {
    d.factor = s.f1 == 0 ? 0.0 : u.factor;
    d.deficit = f1 / n * d.factor;
    d.undetected = CeilUndetected(s.f1, s.f2, s.size - 1, s.size, 2);
  }
  return d;
}

}  // namespace tavo
