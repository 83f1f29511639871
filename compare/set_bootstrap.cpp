/*
 * Builds a model of several assemblages over one common set of rows, then samples replicate sets
 * from it. BuildSetAssemblage numbers the pooled species, appends rows for undetected ones and
 * makes a column of shares per assemblage. DrawSetReplicate only reads that model, so one build
 * serves many replicates.
 */
#include "compare/set_bootstrap.h"

#include <cmath>
#include <numeric>

#include "compare/pair_bootstrap.h"
#include "random/binomial_draw.h"

namespace tavo {
namespace {

// rnd(num f1^2/(den 2 f2)), or rnd(num f1(f1 - 1)/(den 2)) when f2 = 0.
std::int64_t RoundedUndetected(std::int64_t f1, std::int64_t f2, std::int64_t num,
                               std::int64_t den) {
  // For abundance, f1 = 5 and f2 = 2 give 25/4, rounded to 6, while f1 = 4 and f2 = 0 give 12/2 =
  // 6. A lone singleton with f2 = 0 gives 0.
  const std::int64_t top = f2 > 0 ? num * f1 * f1 : num * f1 * (f1 - 1);
  return RoundHalfEven(std::max<std::int64_t>(top, 0), f2 > 0 ? 2 * den * f2 : 2 * den);
}

// The detected shares p (1 - W (1 - p)^N) of one assemblage, with W set so
// that the undetected species get `deficit` (at p = X/N).
void ShrinkShares(const Assemblage& a, std::int64_t size, double deficit,
                  const std::vector<std::int32_t>& rowOf, SetColumn& c) {
  const auto n = static_cast<double>(size);
  double spread = 0.0;
  for (std::int64_t x : a.counts) {
    const double p = static_cast<double>(x) / n;
    spread += p * std::exp(n * std::log1p(-p));
  }
  // The spread is 0 when each species has p = 1, and nothing is shrunk then. Counts 1, 1, 2 of 4
  // with a deficit of 0.5 give w = 2.64 and shares 0.041, 0.041 and 0.418, which add to 0.5.
  const double w = spread == 0.0 ? 0.0 : deficit / spread;
  for (std::size_t j = 0; j < a.counts.size(); ++j) {
    const double p = static_cast<double>(a.counts[j]) / n;
    c.shares[rowOf[a.species[j]]] = p * (1.0 - w * std::exp(n * std::log1p(-p)));
  }
}

SetColumn ColumnOf(const Assemblage& a, const AssemblageSums& s, DataKind kind,
                   const std::vector<std::int32_t>& rowOf, std::int32_t rows) {
  SetColumn c;
  c.size = s.size;
  c.shares.assign(rows, 0.0);
  for (std::size_t j = 0; j < a.counts.size(); ++j)
    c.shares[rowOf[a.species[j]]] = static_cast<double>(a.counts[j]) / static_cast<double>(s.size);
  // Unseen rows are recognised by a zero share, so this must come before ShrinkShares, which can
  // bring a singleton's share down to 0.
  for (std::int32_t r = 0; r < rows; ++r)
    if (c.shares[r] == 0.0) c.unseenRows.push_back(r);
  const bool incidence = kind == DataKind::kIncidence;
  // The cap lets ChooseRows find that many distinct rows.
  c.undetected = std::min<std::int64_t>(
      RoundedUndetected(s.f1, s.f2, incidence ? s.size - 1 : 1, incidence ? s.size : 1),
      static_cast<std::int64_t>(c.unseenRows.size()));
  if (c.undetected == 0) return c;
  const auto f1 = static_cast<double>(s.f1), f2 = static_cast<double>(s.f2);
  const auto n = static_cast<double>(s.size);
  if (!incidence) {
    const double deficit = f1 / n;  // Good-Turing, 1 - C_k
    ShrinkShares(a, s.size, deficit, rowOf, c);
    // The detected shares now add to 1 - deficit, so the chosen rows bring the column back to 1.
    c.unseenShare = deficit / static_cast<double>(c.undetected);
  } else {
    // With n = 10, f1 = 4 and f2 = 3, rho is 6/42 = 0.143 and the deficit passed on is 0.857 * 0.4
    // = 0.343.
    const double rho = f1 == 0.0 && f2 == 0.0 ? 0.0 : 2.0 * f2 / ((n - 1.0) * f1 + 2.0 * f2);
    ShrinkShares(a, s.size, (1.0 - rho) * f1 / n, rowOf, c);
    c.unseenShare = std::min(1.0, f1 / n / static_cast<double>(c.undetected));
  }
  return c;
}

}  // namespace

// Integer arithmetic keeps ties exact: 9/2 gives 4 and 11/2 gives 6.
std::int64_t RoundHalfEven(std::int64_t num, std::int64_t den) {
  const std::int64_t q = num / den, r = num % den;
  if (2 * r > den || (2 * r == den && q % 2 == 1)) return q + 1;
  return q;
}

SetAssemblage BuildSetAssemblage(const AssemblageSet& set,
                                 const std::vector<AssemblageSums>& sums) {
  std::vector<std::int64_t> pooled(set.speciesCount, 0);
  std::int64_t units = 0;
  for (const Assemblage& a : set.members) {
    units += a.units;
    for (std::size_t j = 0; j < a.species.size(); ++j) pooled[a.species[j]] += a.counts[j];
  }
  std::vector<std::int32_t> rowOf(set.speciesCount, -1);
  std::int32_t rows = 0;
  std::int64_t f1 = 0, f2 = 0;
  for (std::int32_t i = 0; i < set.speciesCount; ++i) {
    if (pooled[i] > 0) rowOf[i] = rows++;
    f1 += pooled[i] == 1, f2 += pooled[i] == 2;
  }
  const bool incidence = set.kind == DataKind::kIncidence;
  // The row count must be final before the columns are made, since it sets their length and the
  // cap on undetected species. With 20 species seen, 4 added rows become 20 to 23, unseen in every
  // column.
  rows += static_cast<std::int32_t>(
      RoundedUndetected(f1, f2, incidence ? units - 1 : 1, incidence ? units : 1));
  SetAssemblage sa{set.kind, rows, {}};
  for (std::size_t k = 0; k < set.members.size(); ++k)
    sa.columns.push_back(ColumnOf(set.members[k], sums[k], set.kind, rowOf, rows));
  return sa;
}

bool DrawSetReplicate(const SetAssemblage& sa, RandomGenerator& rng, AssemblageSet& replicate) {
  replicate.kind = sa.kind;
  replicate.speciesCount = sa.rows;
  replicate.members.resize(sa.columns.size());
  std::vector<double> shares;
  std::vector<std::int32_t> chosen;
  std::vector<std::int64_t> counts;
  bool everyOneDrew = true;
  for (std::size_t k = 0; k < sa.columns.size(); ++k) {
    const SetColumn& c = sa.columns[k];
    shares = c.shares;
    ChooseRows(rng, 0, static_cast<std::int32_t>(c.unseenRows.size()), c.undetected, chosen);
    // The chosen values are positions in unseenRows, not rows. Writing to a copy keeps one
    // replicate's picks out of the next.
    for (std::int32_t i : chosen) shares[c.unseenRows[i]] = c.unseenShare;
    counts.resize(shares.size());
    if (sa.kind == DataKind::kAbundance) {
      MultinomialDraw(rng, c.size, shares, counts);
    } else {
      for (std::size_t i = 0; i < shares.size(); ++i)
        counts[i] = BinomialDraw(rng, c.size, std::min(1.0, shares[i]));
    }
    replicate.members[k] = MakeAssemblage({}, counts, sa.kind == DataKind::kIncidence ? c.size : 0);
    // The loop goes on after an empty draw, so every member is still replaced.
    everyOneDrew = everyOneDrew && !replicate.members[k].counts.empty();
  }
  return everyOneDrew;
}

}  // namespace tavo
