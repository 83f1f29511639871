/*
 * Turns dense counts into sparse assemblages and computes the sums that the comparison formulas
 * reuse. SumsOf and SumsOfCounts share one calculation, so sparse and dense counts give the same
 * results.
 */
#include "compare/assemblage.h"

namespace tavo {
namespace {

// Chao1 (Chao2): D + K f1^2/(2 f2), or D + K f1(f1 - 1)/2 when f2 = 0.
double Chao1(const AssemblageSums& s, double k) {
  const auto f1 = static_cast<double>(s.f1);
  const auto f2 = static_cast<double>(s.f2);
  const double f0 = s.f2 > 0 ? f1 * f1 / (2.0 * f2) : f1 * (f1 - 1.0) / 2.0;
  return static_cast<double>(s.observed) + k * f0;
}

}  // namespace

Assemblage MakeAssemblage(std::string name, std::span<const std::int64_t> counts,
                          std::int64_t units) {
  Assemblage a;
  a.name = std::move(name);
  a.units = units;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // Species keep their position in the dense list as index, so {0, 3, 0, 5} gives species {1, 3}
    // and counts {3, 5}.
    if (counts[i] <= 0) continue;
    a.species.push_back(static_cast<std::int32_t>(i));
    a.counts.push_back(counts[i]);
  }
  return a;
}

AssemblageSums SumsOf(const Assemblage& a, DataKind kind) {
  return SumsOfCounts(a.counts, kind, a.units);
}

AssemblageSums SumsOfCounts(std::span<const std::int64_t> counts, DataKind kind,
                            std::int64_t units) {
  AssemblageSums s;
  std::int64_t pairs = 0;
  for (std::int64_t x : counts) {
    s.total += x;
    pairs += x * (x - 1);
    s.observed += x > 0;
    s.f1 += x == 1;
    s.f2 += x == 2;
  }
  s.size = kind == DataKind::kAbundance ? s.total : units;
  const auto total = static_cast<double>(s.total);
  const auto t = static_cast<double>(units);
  // A second pass, because p needs the finished total. Abundances {1, 1, 2, 4} give total 8 and
  // pairs 14, so pairShare is 14 / (8 * 7) = 0.25; with f1 = 2 and f2 = 1, chao1 is 4 + 7/8 * 2 =
  // 5.75.
  for (std::int64_t x : counts) {
    if (x == 0) continue;
    const double p = static_cast<double>(x) / total;
    s.squares += p * p;
    const double w = AbsoluteWeight(x, kind, units);
    s.absSquares += w * w;
    if (kind == DataKind::kIncidence) s.absUnbiased += w * static_cast<double>(x - 1) / (t - 1.0);
  }
  if (kind == DataKind::kAbundance) s.absUnbiased = static_cast<double>(pairs);
  // The guard also covers a total of 0 or 1, where the divisor would be zero.
  s.pairShare = pairs == 0 ? 0.0 : static_cast<double>(pairs) / (total * (total - 1.0));
  const auto size = static_cast<double>(s.size);
  s.chao1 = Chao1(s, (size - 1.0) / size);
  s.chao1Plain = Chao1(s, 1.0);
  return s;
}

}  // namespace tavo
