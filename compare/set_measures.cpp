/*
 * Turns N assemblages into similarity measures, each stored as an observed value paired with an
 * estimate. SetValues pools the counts of each species over the members into a SetView, which has
 * to be complete before the measure groups run because they compare a member with the rest through
 * it. Each group then writes its pairs into the same MeasureValues and reads nothing another group
 * wrote, so their order is free. Measures that share their sums are computed together when one of
 * them is wanted.
 */
#include "compare/set_measures.h"

#include <cmath>

#include "compare/overlap.h"

namespace tavo {
namespace {

// set and sums are references, so a view must not outlive the arguments of SetValues. sums[k] has
// to describe set.members[k], and pooled is indexed by the species index.
struct SetView {
  const AssemblageSet& set;
  const std::vector<AssemblageSums>& sums;
  std::vector<std::int64_t> pooled;  // X_i+ (Y_i+) over every species of the list
  int n = 0;
};

void Set(MeasureValues& v, Measure m, double observed, double estimate) {
  v[Index(m)] = {observed, estimate};
}

// Richness with the plain f1^2/(2 f2) (f1(f1 - 1)/2 when f2 = 0), as the
// N-assemblage estimate uses it for the union.
double PlainChao1(double observed, double f1, double f2) {
  // With f1 = 4 and f2 = 2 this adds 16/4 = 4 species; with f2 = 0 it adds 4 * 3/2 = 6.
  return observed + (f2 > 0.0 ? f1 * f1 / (2.0 * f2) : f1 * (f1 - 1.0) / 2.0);
}

// q = 0 (5.1): beta = richness of the union / mean richness.
void RichnessMeasures(const SetView& s, MeasureValues& v) {
  double observed = 0, f1 = 0, f2 = 0, meanD = 0, meanS = 0;
  for (std::int64_t x : s.pooled) observed += x > 0, f1 += x == 1, f2 += x == 2;
  for (const AssemblageSums& a : s.sums) {
    meanD += static_cast<double>(a.observed) / s.n;
    meanS += a.chao1Plain / s.n;
  }
  const double n = s.n;
  // Both maps send beta = 1 (every member has all species) to 1 and beta = n (no species shared)
  // to 0. For n = 3 and beta = 1.5, local gives 0.75 and regional 0.5. They divide by zero at n =
  // 1.
  const auto local = [n](double beta) { return (n - beta) / (n - 1.0); };
  const auto regional = [n](double beta) { return (1.0 / beta - 1.0 / n) / (1.0 - 1.0 / n); };
  const double beta = observed / meanD;
  const double betaHat = PlainChao1(observed, f1, f2) / meanS;
  Set(v, Measure::kSorensen, local(beta), Clip(local(betaHat)));
  Set(v, Measure::kJaccard, regional(beta), Clip(regional(betaHat)));
}

double Share(const SetView& s, std::size_t k, std::int64_t x) {
  return static_cast<double>(x) / static_cast<double>(s.sums[k].total);
}

// Horn with weights w (5.2): "elsewhere" is the total in all the other
// assemblages.
HornValues SetHorn(const SetView& s, const std::vector<double>& w) {
  std::vector<double> pooledShare(s.pooled.size(), 0.0);
  const auto& members = s.set.members;
  // The pooled shares need every member's part before the next loop takes logarithms against them.
  for (std::size_t k = 0; k < members.size(); ++k)
    for (std::size_t j = 0; j < members[k].species.size(); ++j)
      pooledShare[members[k].species[j]] += w[k] * Share(s, k, members[k].counts[j]);
  std::vector<HornPart> parts(members.size());
  for (std::size_t k = 0; k < members.size(); ++k) {
    HornPart& part = parts[k];
    part.weight = w[k];
    double g1 = 0, g2 = 0, once = 0;
    for (std::size_t j = 0; j < members[k].species.size(); ++j) {
      const std::int64_t x = members[k].counts[j];
      const std::int64_t elsewhere = s.pooled[members[k].species[j]] - x;
      // A species found in this member alone adds nothing to the shared share or the divergence.
      if (elsewhere == 0) continue;
      const double p = Share(s, k, x);
      part.sharedShare += p;
      // With two equal weights and shares 0.4 and 0.2 the pooled share is 0.3, so the first member
      // adds 0.5 * 0.4 * ln(0.4/0.3), about 0.058.
      part.divergence += w[k] * p * std::log(p / pooledShare[members[k].species[j]]);
      g1 += elsewhere == 1, g2 += elsewhere == 2, once += elsewhere == 1 ? p : 0.0;
    }
    part.missedShare = MissedShare(g1, g2, once);
  }
  return HornOverlap(parts);
}

void HornMeasures(const SetView& s, const MeasureSet& wanted, MeasureValues& v) {
  if (wanted[Index(Measure::kHorn)]) {
    const HornValues h = SetHorn(s, std::vector<double>(s.n, 1.0 / s.n));
    Set(v, Measure::kHorn, h.observed, Clip(h.estimate));
  }
  if (!wanted[Index(Measure::kHornSizeWeighted)] && !wanted[Index(Measure::kShannonAbsolute)])
    return;
  double all = 0.0;
  for (const AssemblageSums& a : s.sums) all += static_cast<double>(a.total);
  std::vector<double> w;
  for (const AssemblageSums& a : s.sums) w.push_back(static_cast<double>(a.total) / all);
  const HornValues h = SetHorn(s, w);
  Set(v, Measure::kHornSizeWeighted, h.observed, Clip(h.estimate));
  const double factor = h.entropyOfWeights / std::log(static_cast<double>(s.n));
  Set(v, Measure::kShannonAbsolute, factor * Clip(h.observed), Clip(factor * h.estimate));
}

// q = 2 (5.3): the cross sum P = sum_i (sum_k a_ik)^2 - sum_ik a_ik^2, for
// relative shares and for the absolute weights.
void SecondOrderMeasures(const SetView& s, MeasureValues& v) {
  std::vector<long double> relative(s.pooled.size(), 0.0L), absolute(s.pooled.size(), 0.0L);
  long double relSquares = 0, absSquares = 0, pairShares = 0, absUnbiased = 0;
  const auto& members = s.set.members;
  for (std::size_t k = 0; k < members.size(); ++k) {
    for (std::size_t j = 0; j < members[k].species.size(); ++j) {
      const std::int64_t x = members[k].counts[j];
      relative[members[k].species[j]] += Share(s, k, x);
      absolute[members[k].species[j]] += AbsoluteWeight(x, s.set.kind, s.sums[k].size);
    }
    relSquares += s.sums[k].squares, absSquares += s.sums[k].absSquares;
    pairShares += s.sums[k].pairShare, absUnbiased += s.sums[k].absUnbiased;
  }
  // Starting from minus the squares leaves only products between different members. One species
  // with share 0.5 in two members gives 1 - 0.5 = 0.5, which is 2 * 0.5 * 0.5.
  long double relCross = -relSquares, absCross = -absSquares;
  for (std::size_t i = 0; i < s.pooled.size(); ++i) {
    relCross += relative[i] * relative[i];
    absCross += absolute[i] * absolute[i];
  }
  const auto d = [](long double x) { return static_cast<double>(x); };
  const Overlaps ro = SecondOrderOverlaps(d(relCross), d(relSquares), s.n);
  const Overlaps re = SecondOrderOverlaps(d(relCross), d(pairShares), s.n);
  Set(v, Measure::kMorisitaHorn, ro.local, Clip(re.local));
  Set(v, Measure::kRegionalOverlap, ro.regional, Clip(re.regional));
  const Overlaps ao = SecondOrderOverlaps(d(absCross), d(absSquares), s.n);
  const Overlaps ae = SecondOrderOverlaps(d(absCross), d(absUnbiased), s.n);
  Set(v, Measure::kMorisitaHornAbsolute, ao.local, Clip(ae.local));
  Set(v, Measure::kRegionalOverlapAbsolute, ao.regional, Clip(ae.regional));
}

// Bray-Curtis against the mean assemblage (3.6, 5.4).
void BrayCurtis(const SetView& s, MeasureValues& v) {
  const double n = s.n;
  double pooledAll = 0.0, total = 0.0, observedGap = 0.0, t = 0.0;
  for (std::int64_t x : s.pooled) pooledAll += static_cast<double>(x);
  for (const AssemblageSums& a : s.sums) total += static_cast<double>(a.total);
  const auto& members = s.set.members;
  for (std::size_t k = 0; k < members.size(); ++k) {
    // gap starts as if the member lacked every species, each then differing from the mean by the
    // mean itself; the loop corrects the listed ones. With pooled counts 6 and 4, n = 2 and x = 5
    // for the first species, it goes from 5 to 4 = |5 - 3| + |0 - 2|.
    double gap = pooledAll / n, unique = 0, g1 = 0, g2 = 0, once = 0;
    for (std::size_t j = 0; j < members[k].species.size(); ++j) {
      const auto x = static_cast<double>(members[k].counts[j]);
      const auto pooled = static_cast<double>(s.pooled[members[k].species[j]]);
      gap += std::abs(x - pooled / n) - pooled / n;
      const double elsewhere = pooled - x;
      unique += elsewhere == 0.0 ? x : 0.0;
      g1 += elsewhere == 1.0, g2 += elsewhere == 2.0, once += elsewhere == 1.0 ? x : 0.0;
    }
    observedGap += gap;
    const double missed = MissedShare(g1, g2, once / total);
    // The part of the gap due to unique species is taken out and put back reduced by the missed
    // share, but never below zero.
    t += (n - 1.0) / n * std::max(0.0, unique / total - missed) +
         (gap - unique * (n - 1.0) / n) / total;
  }
  // Without shared species a count x adds x(n - 1)/n in its own member and x/n in each of the
  // others, together 2x(1 - 1/n). Dividing by this maximum makes the observed similarity 0 there
  // and 1 for identical members.
  const double scale = 2.0 * (1.0 - 1.0 / n);
  Set(v, Measure::kBrayCurtis, 1.0 - observedGap / (scale * total), Clip(1.0 - t / scale));
}

}  // namespace

MeasureValues SetValues(const AssemblageSet& set, const std::vector<AssemblageSums>& sums,
                        const MeasureSet& wanted) {
  SetView s{set, sums, std::vector<std::int64_t>(set.speciesCount, 0),
            static_cast<int>(set.members.size())};
  for (const Assemblage& a : set.members)
    for (std::size_t j = 0; j < a.species.size(); ++j) s.pooled[a.species[j]] += a.counts[j];
  MeasureValues v;
  if (wanted[Index(Measure::kSorensen)] || wanted[Index(Measure::kJaccard)]) RichnessMeasures(s, v);
  HornMeasures(s, wanted, v);
  if (wanted[Index(Measure::kMorisitaHorn)] || wanted[Index(Measure::kRegionalOverlap)] ||
      wanted[Index(Measure::kMorisitaHornAbsolute)] ||
      wanted[Index(Measure::kRegionalOverlapAbsolute)])
    SecondOrderMeasures(s, v);
  if (wanted[Index(Measure::kBrayCurtis)]) BrayCurtis(s, v);
  return v;
}

}  // namespace tavo
