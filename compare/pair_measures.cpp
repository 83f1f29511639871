/*
 * Turns the counts of the species two assemblages share, with each one's precomputed sums, into
 * observed and estimated similarities. PairValues starts from NaN and computes the families of
 * measures the caller wants; a family is filled whole, so asking for Jaccard also sets Sorensen.
 * Species held by one assemblage enter only through the totals and sums. SharedSpeciesOf makes the
 * list of shared counts, so it has to run first.
 */
#include "compare/pair_measures.h"

#include <cmath>

#include "compare/overlap.h"

namespace tavo {
namespace {

// Needs a size of at least 1; a size of 10 gives 0.9, and a size of 1 gives 0, which cancels a
// correction multiplied by it.
double SizeFactor(const AssemblageSums& s) {
  const auto n = static_cast<double>(s.size);
  return (n - 1.0) / n;
}

bool WantsAny(const MeasureSet& wanted, std::initializer_list<Measure> measures) {
  for (Measure m : measures)
    if (wanted[Index(m)]) return true;
  return false;
}

void Set(MeasureValues& v, Measure m, double observed, double estimate) {
  v[Index(m)] = {observed, estimate};
}

// q = 0: the shared species against the richness of each (3.1, 3.2).
void RichnessMeasures(const PairInput& p, MeasureValues& v) {
  const AssemblageSums& a = *p.first;
  const AssemblageSums& b = *p.second;
  const SharedClasses c = ClassesOf(p.shared);
  const double k1 = SizeFactor(a), k2 = SizeFactor(b);
  const double d12 = static_cast<double>(c.d12);
  const double s12 = SharedRichness(c, k1, k2, false);
  Set(v, Measure::kSharedSpecies, d12, s12);
  Set(v, Measure::kSharedSpeciesBc, d12, SharedRichness(c, k1, k2, true));
  const double d = static_cast<double>(a.observed + b.observed);
  const double s = a.chao1 + b.chao1;
  // d counts a shared species twice, so d - d12 is the union. With 10 and 8 species, 6 of them
  // shared, Sorensen is 12/18 = 0.67 and Jaccard 6/12 = 0.5. Clipping is needed because s12 and
  // the Chao1 values are separate estimates.
  Set(v, Measure::kSorensen, 2.0 * d12 / d, Clip(2.0 * s12 / s));
  Set(v, Measure::kJaccard, d12 / (d - d12), Clip(s12 / (s - s12)));
}

// The relative abundance, in one assemblage, of the species shared with the
// other, and of those the other saw once (Chao et al. 2005).
struct SharedMass {
  double all = 0.0;
  double seenOnceThere = 0.0;
};

// f1 and f2 count the shared species the other sample saw once and twice. With all = 0.6, k = 0.9,
// f1 = 4, f2 = 2 and seenOnceThere = 0.1, the addition is 0.9 * 4/4 * 0.1 = 0.09, giving 0.69.
double ChaoShare(const SharedMass& m, double k, double f1, double f2) {
  return std::min(1.0, m.all + k * f1 / (2.0 * (f2 == 0.0 ? 1.0 : f2)) * m.seenOnceThere);
}

// With nothing shared both masses are 0, and the test avoids 0/0. Masses of 0.8 and 0.5 give
// 0.4/0.9 = 0.44 here and 0.8/1.3 = 0.62 in ChaoSorensen.
double ChaoJaccard(double u, double v) { return u + v == 0.0 ? 0.0 : u * v / (u + v - u * v); }
double ChaoSorensen(double u, double v) { return u + v == 0.0 ? 0.0 : 2.0 * u * v / (u + v); }

void AbundanceShareMeasures(const PairInput& p, MeasureValues& v) {
  const auto n1 = static_cast<double>(p.first->total);
  const auto n2 = static_cast<double>(p.second->total);
  SharedMass m1, m2;
  double fp1 = 0, fp2 = 0, f1p = 0, f2p = 0;
  for (const SharedCount& s : p.shared) {
    m1.all += s.x1 / n1;
    m2.all += s.x2 / n2;
    if (s.x2 == 1) m1.seenOnceThere += s.x1 / n1;
    if (s.x1 == 1) m2.seenOnceThere += s.x2 / n2;
    fp1 += s.x2 == 1;
    fp2 += s.x2 == 2;
    f1p += s.x1 == 1;
    f2p += s.x1 == 2;
  }
  // The arguments cross over: the first assemblage's mass is corrected with the second's size
  // factor and rare counts, as it is the second sample that missed the species.
  const double u = ChaoShare(m1, SizeFactor(*p.second), fp1, fp2);
  const double w = ChaoShare(m2, SizeFactor(*p.first), f1p, f2p);
  Set(v, Measure::kChaoJaccard, ChaoJaccard(m1.all, m2.all), ChaoJaccard(u, w));
  Set(v, Measure::kChaoSorensen, ChaoSorensen(m1.all, m2.all), ChaoSorensen(u, w));
}

// Horn with weights w1, w2 (3.4): each assemblage's shared species are the
// pair's, and "seen once elsewhere" means a count of 1 in the other one.
HornValues PairHorn(const PairInput& p, double w1, double w2) {
  const auto n1 = static_cast<double>(p.first->total);
  const auto n2 = static_cast<double>(p.second->total);
  std::array<HornPart, 2> parts{HornPart{w1}, HornPart{w2}};
  double g1[2] = {0, 0}, g2[2] = {0, 0}, once[2] = {0, 0};
  for (const SharedCount& s : p.shared) {
    const double p1 = s.x1 / n1, p2 = s.x2 / n2;
    const double z = w1 * p1 + w2 * p2;
    parts[0].sharedShare += p1;
    parts[1].sharedShare += p2;
    // Counts must be positive, or log(0) enters the sum, and the weights must add to 1, which
    // keeps the two terms together from falling below 0. With weights 0.5, p1 = 0.4 and p2 = 0.2,
    // z is 0.3 and the terms are 0.058 and -0.041.
    parts[0].divergence += w1 * p1 * std::log(p1 / z);
    parts[1].divergence += w2 * p2 * std::log(p2 / z);
    g1[0] += s.x2 == 1, g2[0] += s.x2 == 2, once[0] += s.x2 == 1 ? p1 : 0.0;
    g1[1] += s.x1 == 1, g2[1] += s.x1 == 2, once[1] += s.x1 == 1 ? p2 : 0.0;
  }
  for (int k = 0; k < 2; ++k) parts[k].missedShare = MissedShare(g1[k], g2[k], once[k]);
  return HornOverlap(parts);
}

void HornMeasures(const PairInput& p, const MeasureSet& wanted, MeasureValues& v) {
  if (wanted[Index(Measure::kHorn)]) {
    const HornValues h = PairHorn(p, 0.5, 0.5);
    Set(v, Measure::kHorn, h.observed, Clip(h.estimate));
  }
  if (!WantsAny(wanted, {Measure::kHornSizeWeighted, Measure::kShannonAbsolute})) return;
  const auto t1 = static_cast<double>(p.first->total);
  const auto t2 = static_cast<double>(p.second->total);
  const HornValues h = PairHorn(p, t1 / (t1 + t2), t2 / (t1 + t2));
  Set(v, Measure::kHornSizeWeighted, h.observed, Clip(h.estimate));
  // The entropy of two weights is at most ln 2, reached at equal totals, so the factor stays
  // within [0, 1]; totals of 300 and 100 give 0.562/0.693 = 0.81.
  const double factor = h.entropyOfWeights / std::log(2.0);
  Set(v, Measure::kShannonAbsolute, factor * Clip(h.observed), Clip(factor * h.estimate));
}

void SecondOrderMeasures(const PairInput& p, MeasureValues& v) {
  const AssemblageSums& a = *p.first;
  const AssemblageSums& b = *p.second;
  const auto n1 = static_cast<double>(a.total), n2 = static_cast<double>(b.total);
  double relative = 0.0, absolute = 0.0;
  for (const SharedCount& s : p.shared) {
    relative += s.x1 / n1 * (s.x2 / n2);
    absolute += AbsoluteWeight(s.x1, p.kind, a.size) * AbsoluteWeight(s.x2, p.kind, b.size);
  }
  // The cross sum runs over ordered pairs, so each product counts twice. The estimate keeps this
  // sum and replaces only the squares.
  const Overlaps ro = SecondOrderOverlaps(2.0 * relative, a.squares + b.squares, 2);
  const Overlaps re = SecondOrderOverlaps(2.0 * relative, a.pairShare + b.pairShare, 2);
  Set(v, Measure::kMorisitaHorn, ro.local, Clip(re.local));
  Set(v, Measure::kRegionalOverlap, ro.regional, Clip(re.regional));
  const Overlaps ao = SecondOrderOverlaps(2.0 * absolute, a.absSquares + b.absSquares, 2);
  const Overlaps ae = SecondOrderOverlaps(2.0 * absolute, a.absUnbiased + b.absUnbiased, 2);
  Set(v, Measure::kMorisitaHornAbsolute, ao.local, Clip(ae.local));
  Set(v, Measure::kRegionalOverlapAbsolute, ao.regional, Clip(ae.regional));
}

// Bray-Curtis (3.6) on raw counts; the estimate moves the part of each
// assemblage's unique species that the other likely holds unseen.
void BrayCurtis(const PairInput& p, MeasureValues& v) {
  const auto n1 = static_cast<double>(p.first->total);
  const auto n2 = static_cast<double>(p.second->total);
  const double n = n1 + n2;
  double shared1 = 0, shared2 = 0, gap = 0, g1[2] = {0, 0}, g2[2] = {0, 0}, once[2] = {0, 0};
  for (const SharedCount& s : p.shared) {
    shared1 += s.x1, shared2 += s.x2;
    gap += std::abs(static_cast<double>(s.x1 - s.x2));
    g1[0] += s.x2 == 1, g2[0] += s.x2 == 2, once[0] += s.x2 == 1 ? s.x1 : 0;
    g1[1] += s.x1 == 1, g2[1] += s.x1 == 2, once[1] += s.x1 == 1 ? s.x2 : 0;
  }
  // A unique species differs by its whole count. Shared counts (5, 3) and (1, 2) with totals 10
  // and 8 give a gap of 3 and unique counts of 4 and 3, so 1 - 10/18 = 0.44.
  const double observed = 1.0 - (gap + (n1 - shared1) + (n2 - shared2)) / n;
  // Species found in the other one: the shared ones (|x1 - x2|/2 each) and
  // the other's unique ones (half their count).
  const double elsewhere1 = (gap + (n2 - shared2)) / (2.0 * n);
  const double elsewhere2 = (gap + (n1 - shared1)) / (2.0 * n);
  // The missed share can exceed the unique share it is taken from, hence the floor at 0.
  const double unique1 = std::max(0.0, (n1 - shared1) / n - MissedShare(g1[0], g2[0], once[0] / n));
  const double unique2 = std::max(0.0, (n2 - shared2) / n - MissedShare(g1[1], g2[1], once[1] / n));
  // Without missed shares t equals 1 - observed. In the example above the second assemblage's
  // missed share is 1/2 * 2/18 = 0.056; half of it leaves t, and the estimate is 0.47.
  const double t = 0.5 * unique1 + elsewhere1 + 0.5 * unique2 + elsewhere2;
  Set(v, Measure::kBrayCurtis, observed, Clip(1.0 - t));
}

}  // namespace

MeasureValues PairValues(const PairInput& p, const MeasureSet& wanted) {
  MeasureValues v;
  if (WantsAny(wanted, {Measure::kSharedSpecies, Measure::kSharedSpeciesBc, Measure::kSorensen,
                        Measure::kJaccard}))
    RichnessMeasures(p, v);
  if (WantsAny(wanted, {Measure::kChaoJaccard, Measure::kChaoSorensen}))
    AbundanceShareMeasures(p, v);
  HornMeasures(p, wanted, v);
  if (WantsAny(wanted, {Measure::kMorisitaHorn, Measure::kRegionalOverlap,
                        Measure::kMorisitaHornAbsolute, Measure::kRegionalOverlapAbsolute}))
    SecondOrderMeasures(p, v);
  if (wanted[Index(Measure::kBrayCurtis)]) BrayCurtis(p, v);
  return v;
}

void SharedSpeciesOf(const Assemblage& a, const Assemblage& b, std::vector<SharedCount>& shared) {
  shared.clear();
  std::size_t i = 0, j = 0;
  // Relies on ascending species without repeats; otherwise matches are skipped. For {1, 4, 7} and
  // {2, 4, 7, 9} it pairs 4 and 7, then stops without reading 9.
  while (i < a.species.size() && j < b.species.size()) {
    if (a.species[i] < b.species[j]) {
      ++i;
    } else if (b.species[j] < a.species[i]) {
      ++j;
    } else {
      shared.push_back({a.counts[i++], b.counts[j++]});
    }
  }
}

}  // namespace tavo
