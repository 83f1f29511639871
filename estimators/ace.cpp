/*
 * Computes one coverage-based richness estimate that serves abundance and incidence classes alike.
 * Ace and Ice differ only in handing Freq or Ubiq to CoverageEstimate and keep just its estimate.
 * CoverageEstimate sums the rare classes, forms a first estimate with its squared CV, and goes on
 * to the recalculated forms only when asked and when that CV is large.
 */
#include "estimators/ace.h"

#include "estimators/class_counts.h"

namespace tavo {

namespace {

struct RareSums {
  double S_rare = 0.0;
  double N_rare = 0.0;
  double G = 0.0;  // sum j (j - 1) c_j
};

// The bound n is exclusive and class 0 is skipped: classes {0, 3, 2} with n = 3 give S_rare = 5,
// N_rare = 7 and G = 4.
RareSums SumRareClasses(std::span<const double> c, std::size_t n) {
  RareSums r;
  for (std::size_t j = 1; j < n; ++j) {
    const double cj = ClassCount(c, j);
    const double dj = static_cast<double>(j);
    r.S_rare += cj;
    r.N_rare += dj * cj;
    r.G += dj * (dj - 1.0) * cj;
  }
  return r;
}

// Squared coefficient of variation for a rare-species estimate A, never
// negative.
double SquaredCv(double A, double m, const RareSums& r) {
  const double g = A * (m / (m - 1.0)) * r.G / (r.N_rare * r.N_rare) - 1.0;
  return g < 0.0 ? 0.0 : g;
}

}  // namespace

CoverageResult CoverageEstimate(std::span<const double> c, std::size_t n, double S, int q,
                                bool recalcC, bool recalcCV) {
  const double c1 = ClassCount(c, 1);
  const double c2 = ClassCount(c, 2);
  // A single sample would make m - 1 zero in the divisors below. A positive c2 also keeps N_rare
  // above c1, so C stays positive.
  if (q < 1 || c2 == 0.0) return {S, 0.0};
  const double m = q + 1.0;
  const RareSums r = SumRareClasses(c, n);
  const double C = 1.0 - c1 / r.N_rare;
  // With m = 5, c1 = 3, c2 = 2 and N_rare = 7, C is 4/7 and C_recalc is 1 - 8/28 = 5/7.
  const double C_recalc = 1.0 - ((m - 1.0) * c1 - 2.0 * c2) / ((m - 1.0) * r.N_rare);
  const double g0 = SquaredCv(r.S_rare / C, m, r);
  const double E1 = r.S_rare / C + (c1 / C) * g0;
  // A squared CV of 0.5 or less keeps the simple estimate even when recalculation is switched on.
  if ((!recalcC && !recalcCV) || g0 <= 0.5) return {(S - r.S_rare) + E1, g0};
  double A = E1;  // RecalcCV only
  if (recalcC && recalcCV) {
    A = r.S_rare / C_recalc + (c1 / C_recalc) * g0;
  } else if (recalcC) {
    A = r.S_rare / C_recalc;
  }
  const double g1 = SquaredCv(A, m, r);
  return {(S - r.S_rare) + r.S_rare / C_recalc + (c1 / C_recalc) * g1, g0};
}

void Ace(const CountRecord& counts, EstimateRecord& estimate, int q, const RunSettings& settings) {
  estimate.ACE = CoverageEstimate(counts.Freq, counts.Freq.size(), counts.Sobs, q, settings.RecalcC,
                                  settings.RecalcCV)
                     .estimate;
}

void Ice(const CountRecord& counts, EstimateRecord& estimate, int q, const RunSettings& settings) {
  estimate.ICE = CoverageEstimate(counts.Ubiq, counts.Ubiq.size(), counts.Sobs, q, settings.RecalcC,
                                  settings.RecalcCV)
                     .estimate;
}

}  // namespace tavo
