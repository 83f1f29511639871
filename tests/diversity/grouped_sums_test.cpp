// The curves sum over distinct abundance values and cut the hypergeometric
// sums where their terms fall below double precision. Both are checked here
// against the plain sums: over every species, over the whole support of
// every pmf, in long double.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "diversity/hill_curve.h"
#include "diversity/hypergeometric_moment.h"

namespace tavo {
namespace {

using Real = long double;

Real LogChoose(std::int64_t a, std::int64_t b) {
  return std::lgamma(Real(a) + 1) - std::lgamma(Real(b) + 1) - std::lgamma(Real(a - b) + 1);
}

// P(K = k) for K hypergeometric: X marked among N, m drawn.
Real Pmf(std::int64_t N, std::int64_t X, std::int64_t m, std::int64_t k) {
  return std::exp(LogChoose(X, k) + LogChoose(N - X, m - k) - LogChoose(N, m));
}

// The expected frequency counts f_k(m) of a subsample, species by species.
std::vector<Real> ExpectedFrequencies(const std::vector<std::int64_t>& counts, std::int64_t n,
                                      std::int64_t m) {
  std::vector<Real> f(static_cast<std::size_t>(m) + 1, 0);
  for (const std::int64_t x : counts) {
    for (std::int64_t k = std::max<std::int64_t>(1, m - (n - x)); k <= std::min(x, m); ++k)
      f[static_cast<std::size_t>(k)] += Pmf(n, x, m, k);
  }
  return f;
}

struct Plain {
  Real richness = 0, shannon = 0, simpson = 0, coverage = 0;
};

// The definitions of the rarefied curves, summed over every species.
Plain PlainCurve(const std::vector<std::int64_t>& counts, std::int64_t n, std::int64_t m) {
  Plain p;
  const std::vector<Real> f = ExpectedFrequencies(counts, n, m);
  Real entropy = 0, squares = 0;
  for (std::int64_t k = 1; k <= m; ++k) {
    const Real share = Real(k) / Real(m), fk = f[static_cast<std::size_t>(k)];
    p.richness += fk;
    entropy -= share * std::log(share) * fk;
    squares += share * share * fk;
  }
  p.shannon = std::exp(entropy);
  p.simpson = 1 / squares;
  p.coverage = 1;
  for (const std::int64_t x : counts) {
    if (x <= n - m)
      p.coverage -= Real(x) / Real(n) * std::exp(LogChoose(n - x, m) - LogChoose(n - 1, m));
  }
  return p;
}

void ExpectRelative(Real expected, double actual, const std::string& what) {
  EXPECT_LE(std::fabs(Real(actual) - expected), 1e-12L * std::fabs(expected)) << what;
}

// Random assemblages: lognormal abundances, so that many species share a
// value and a few stand alone.
TEST(GroupedSumsTest, CurvesEqualThePlainSumsOverEverySpecies) {
  std::mt19937 engine(20240611);
  std::lognormal_distribution<double> abundance(1.0, 1.6);
  for (const int species : {5, 40, 150}) {
    std::vector<std::int64_t> counts;
    for (int i = 0; i < species; ++i)
      counts.push_back(1 + static_cast<std::int64_t>(abundance(engine)));
    const SurveyProfile p = MakeProfile(counts, DataKind::kAbundance);
    const LogTables tables(p.size);
    const HillCurve curve(p, tables);
    for (const std::int64_t m :
         {std::int64_t{1}, std::int64_t{2}, p.size / 3, p.size / 2, p.size - 2, p.size - 1}) {
      if (m < 1) continue;
      const Plain plain = PlainCurve(counts, p.size, m);
      const std::string at = std::to_string(species) + " species, m = " + std::to_string(m);
      const auto size = static_cast<double>(m);
      ExpectRelative(plain.richness, curve.Diversity(0, size), "0D, " + at);
      ExpectRelative(plain.shannon, curve.Diversity(1, size), "1D, " + at);
      ExpectRelative(plain.simpson, curve.Diversity(2, size), "2D, " + at);
      ExpectRelative(plain.coverage, curve.Coverage(size), "C, " + at);
    }
  }
}

// E[K ln K] over the whole support (from the mode outwards by the ratio of
// successive terms, in long double), at a million individuals, where the
// walk skips the most.
Real FullMoment(std::int64_t N, std::int64_t X, std::int64_t m) {
  const std::int64_t low = std::max<std::int64_t>(0, m - (N - X)), high = std::min(X, m);
  const std::int64_t mode = std::clamp((m + 1) * (X + 1) / (N + 2), low, high);
  const auto g = [](std::int64_t k) { return k > 0 ? Real(k) * std::log(Real(k)) : Real(0); };
  const Real atMode = Pmf(N, X, m, mode);
  Real sum = atMode * g(mode), p = atMode;
  for (std::int64_t k = mode; k < high; ++k) {
    p *= Real(X - k) * Real(m - k) / (Real(k + 1) * Real(N - X - m + k + 1));
    sum += p * g(k + 1);
  }
  p = atMode;
  for (std::int64_t k = mode; k > low; --k) {
    p *= Real(k) * Real(N - X - m + k) / (Real(X - k + 1) * Real(m - k + 1));
    sum += p * g(k - 1);
  }
  return sum;
}

TEST(GroupedSumsTest, SkippedTermsLeaveTheMomentUnchanged) {
  constexpr std::int64_t N = 1000000;
  const LogTables tables(N);
  for (const std::int64_t X : {1, 2, 7, 100, 3000, 60000, 500000, 999999}) {
    for (const std::int64_t m : {1, 3, 1000, 100000, 500000, 999000, 999999}) {
      const Real full = FullMoment(N, X, m);
      const double walked = KLogKMoments(N, m, tables)(X);
      const std::string at = "X = " + std::to_string(X) + ", m = " + std::to_string(m);
      if (full == 0) {
        EXPECT_EQ(0.0, walked) << at;
        continue;
      }
      ExpectRelative(full, walked, at);
    }
  }
}

}  // namespace
}  // namespace tavo
