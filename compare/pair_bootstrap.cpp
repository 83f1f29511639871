#include "compare/pair_bootstrap.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "random/binomial_draw.h"

namespace tavo {
namespace {

struct UndetectedCounts {
  std::int64_t g[3] = {0, 0, 0};  // g_0 (shared by both), g_1, g_2
  std::int64_t m[2] = {0, 0};     // undetected species of k placed among shared ones
  std::int64_t own[2] = {0, 0};   // undetected species of k only: max(F0_k - m_k, 0)
};

UndetectedCounts CountUndetected(const PairAssemblageInput& in, const SharedClasses& c,
                                 std::int64_t r1, std::int64_t r2) {
  UndetectedCounts u;
  const bool incidence = in.kind == DataKind::kIncidence;
  // Incidence counts carry the factors (T_k - 1)/T_k, abundance ones none.
  const std::int64_t t1 = incidence ? in.firstSums->size : 0;
  const std::int64_t t2 = incidence ? in.secondSums->size : 0;
  const std::int64_t k1[2] = {incidence ? t1 - 1 : 1, incidence ? t1 : 1};
  const std::int64_t k2[2] = {incidence ? t2 - 1 : 1, incidence ? t2 : 1};
  u.g[2] = CeilUndetected(c.fp1, c.fp2, k2[0], k2[1], 2);
  u.g[1] = CeilUndetected(c.f1p, c.f2p, k1[0], k1[1], 2);
  u.g[0] = CeilUndetected(c.f11, c.f22, k1[0] * k2[0], k1[1] * k2[1], 4);
  u.m[0] = std::max(r1, u.g[2]) - r1 + u.g[1] + u.g[0];
  u.m[1] = std::max(r2, u.g[1]) - r2 + u.g[2] + u.g[0];
  u.own[0] = std::max<std::int64_t>(in.firstDetection->undetected - u.m[0], 0);
  u.own[1] = std::max<std::int64_t>(in.secondDetection->undetected - u.m[1], 0);
  return u;
}

// Abundance: e_k = (1 - C_k)/max(F0_k, m_k) for every undetected species.
void AbundanceShares(const PairAssemblageInput& in, const UndetectedCounts& u, PairAssemblage& pa) {
  const Detection* d[2] = {in.firstDetection, in.secondDetection};
  for (int k = 0; k < 2; ++k) {
    const std::int64_t count = std::max(d[k]->undetected, u.m[k]);
    const double e = count == 0 ? 0.0 : d[k]->deficit / static_cast<double>(count);
    pa.placed[k] = pa.other[k] = e;
  }
}

// Incidence: the deficit splits into the shared species k missed (M_k,
// at most the deficit) and k's own undetected species.
void IncidenceShares(const PairAssemblageInput& in, const SharedClasses& c,
                     const UndetectedCounts& u, PairAssemblage& pa) {
  const Detection* d[2] = {in.firstDetection, in.secondDetection};
  const double t[2] = {static_cast<double>(in.firstSums->size),
                       static_cast<double>(in.secondSums->size)};
  const double once[2] = {static_cast<double>(c.f1p), static_cast<double>(c.fp1)};
  const double both = static_cast<double>(c.f11) / (t[0] * t[1]) * d[0]->factor * d[1]->factor;
  for (int k = 0; k < 2; ++k) {
    const double rho = 1.0 - d[1 - k]->factor;
    const double missed = once[k] / t[k] * d[k]->factor + (rho == 0.0 ? 0.0 : both / rho);
    const double s = std::min(missed, d[k]->deficit);
    pa.placed[k] = u.m[k] == 0 ? 0.0 : std::min(1.0, s / static_cast<double>(u.m[k]));
    pa.other[k] =
        u.own[k] == 0 ? 0.0 : std::min(1.0, (d[k]->deficit - s) / static_cast<double>(u.own[k]));
  }
}

// Rows of species seen by neither sample, or (sources given) one row.
void AddRows(PairAssemblage& pa, std::int64_t count, double first, double second,
             std::int32_t firstSource = -1, std::int32_t secondSource = -1) {
  pa.columns[0].insert(pa.columns[0].end(), static_cast<std::size_t>(count), first);
  pa.columns[1].insert(pa.columns[1].end(), static_cast<std::size_t>(count), second);
  pa.sources[0].insert(pa.sources[0].end(), static_cast<std::size_t>(count), firstSource);
  pa.sources[1].insert(pa.sources[1].end(), static_cast<std::size_t>(count), secondSource);
}

// The species seen by one sample only: their detected shares in column k,
// and when the other likely holds more of them unseen than there are, new
// species for the rest.
void AddBlock(PairAssemblage& pa, int k, const std::vector<double>& shares,
              const std::vector<std::int32_t>& sources, std::int64_t g) {
  const int other = 1 - k;
  pa.blockBegin[k] = static_cast<std::int32_t>(pa.columns[k].size());
  for (std::size_t i = 0; i < shares.size(); ++i) {
    pa.columns[k].push_back(shares[i]);
    pa.columns[other].push_back(0.0);
    pa.sources[k].push_back(sources[i]);
    pa.sources[other].push_back(-1);
  }
  pa.blockEnd[k] = static_cast<std::int32_t>(pa.columns[k].size());
  const auto r = static_cast<std::int64_t>(shares.size());
  if (r >= g) {
    pa.picks[k] = g;
    return;
  }
  std::fill(pa.columns[other].begin() + pa.blockBegin[k], pa.columns[other].end(),
            pa.placed[other]);
  AddRows(pa, g - r, pa.placed[k], pa.placed[other]);
}

}  // namespace

PairAssemblage BuildPairAssemblage(const PairAssemblageInput& in) {
  PairAssemblage pa;
  pa.kind = in.kind;
  pa.sizes[0] = in.firstSums->size;
  pa.sizes[1] = in.secondSums->size;
  const Assemblage* a[2] = {in.first, in.second};
  const Detection* d[2] = {in.firstDetection, in.secondDetection};
  std::vector<SharedCount> shared;
  std::vector<double> only[2];
  std::vector<std::int32_t> onlySources[2];
  std::size_t i = 0, j = 0;
  while (i < a[0]->species.size() || j < a[1]->species.size()) {
    const bool inFirst = j == a[1]->species.size() ||
                         (i < a[0]->species.size() && a[0]->species[i] <= a[1]->species[j]);
    const bool inSecond = i == a[0]->species.size() ||
                          (j < a[1]->species.size() && a[1]->species[j] <= a[0]->species[i]);
    if (inFirst && inSecond) {
      shared.push_back({a[0]->counts[i], a[1]->counts[j]});
      AddRows(pa, 1, d[0]->shares[i], d[1]->shares[j], static_cast<std::int32_t>(i),
              static_cast<std::int32_t>(j));
      ++i, ++j;
    } else if (inFirst) {
      onlySources[0].push_back(static_cast<std::int32_t>(i));
      only[0].push_back(d[0]->shares[i++]);
    } else {
      onlySources[1].push_back(static_cast<std::int32_t>(j));
      only[1].push_back(d[1]->shares[j++]);
    }
  }
  const SharedClasses c = ClassesOf(shared);
  const auto r1 = static_cast<std::int64_t>(only[0].size());
  const auto r2 = static_cast<std::int64_t>(only[1].size());
  const UndetectedCounts u = CountUndetected(in, c, r1, r2);
  if (in.kind == DataKind::kAbundance) {
    AbundanceShares(in, u, pa);
  } else {
    IncidenceShares(in, c, u, pa);
  }
  AddBlock(pa, 0, only[0], onlySources[0], u.g[2]);
  AddBlock(pa, 1, only[1], onlySources[1], u.g[1]);
  AddRows(pa, u.g[0], pa.placed[0], pa.placed[1]);
  AddRows(pa, u.own[0], pa.other[0], 0.0);
  AddRows(pa, u.own[1], 0.0, pa.other[1]);
  for (int k = 0; k < 2; ++k) {
    // Rows of k's undetected species: their shares, before the picks, and
    // the rows of the other's block the picks will add.
    for (std::size_t row = 0; row < pa.columns[k].size(); ++row)
      if (pa.sources[k][row] < 0 && pa.columns[k][row] > 0.0) pa.undetectedRows[k].push_back(row);
    const std::int64_t slots =
        static_cast<std::int64_t>(pa.undetectedRows[k].size()) + pa.picks[1 - k];
    pa.direct[k] = in.kind == DataKind::kAbundance && slots == 0 && d[k]->deficit > 0.0;
  }
  return pa;
}

void ChooseRows(RandomGenerator& rng, std::int32_t begin, std::int32_t end, std::int64_t count,
                std::vector<std::int32_t>& chosen) {
  chosen.resize(static_cast<std::size_t>(end - begin));
  std::iota(chosen.begin(), chosen.end(), begin);
  const auto n = static_cast<std::int32_t>(chosen.size());
  for (std::int32_t i = 0; i < count; ++i)
    std::swap(chosen[i], chosen[i + rng.UniformIndex(n - i)]);
  chosen.resize(static_cast<std::size_t>(count));
}

void DrawAssemblageReplicate(DataKind kind, const AssemblageSums& sums, const Detection& d,
                             RandomGenerator& rng, std::span<std::int64_t> counts) {
  if (kind == DataKind::kAbundance) {
    // The weights sum to 1 when f2 > 0; otherwise the draw normalises them
    // as the pair's column would be.
    std::vector<double> weights(d.shares.begin(), d.shares.end());
    weights.push_back(d.deficit);
    MultinomialDraw(rng, sums.size, weights, counts);
    return;
  }
  for (std::size_t i = 0; i < d.shares.size(); ++i)
    counts[i] = BinomialDraw(rng, sums.size, std::min(1.0, d.shares[i]));
  counts[d.shares.size()] = 0;
}

void DrawPairReplicate(const PairAssemblage& pa, const std::span<const std::int64_t> (&drawn)[2],
                       RandomGenerator& rng, PairReplicate& out) {
  std::vector<std::int32_t>& chosen = out.chosen;
  std::vector<std::int32_t>(&rows)[2] = out.undetectedRows;
  std::vector<std::int64_t>(&counts)[2] = out.counts;
  for (int k = 0; k < 2; ++k) {
    rows[k].assign(pa.undetectedRows[k].begin(), pa.undetectedRows[k].end());
    counts[k].assign(pa.columns[k].size(), 0);
  }
  for (int k = 0; k < 2; ++k) {
    const int other = 1 - k;
    ChooseRows(rng, pa.blockBegin[k], pa.blockEnd[k], pa.picks[k], chosen);
    rows[other].insert(rows[other].end(), chosen.begin(), chosen.end());
  }
  for (int k = 0; k < 2; ++k) {
    if (pa.direct[k]) {  // no row for the deficit this sample's draw holds
      std::vector<double> column = pa.columns[k];
      MultinomialDraw(rng, pa.sizes[k], column, counts[k]);
      continue;
    }
    for (std::size_t row = 0; row < counts[k].size(); ++row)
      if (pa.sources[k][row] >= 0) counts[k][row] = drawn[k][pa.sources[k][row]];
    if (pa.kind == DataKind::kAbundance) {
      // Equal shares: each individual of the undetected ones picks its row.
      const std::int64_t undetected = drawn[k].back();
      const auto slots = static_cast<std::int32_t>(rows[k].size());
      for (std::int64_t i = 0; i < undetected; ++i) ++counts[k][rows[k][rng.UniformIndex(slots)]];
    } else {
      // A picked row of the other's block has no share of its own here.
      for (std::int32_t row : rows[k]) {
        const double share = pa.columns[k][row] > 0.0 ? pa.columns[k][row] : pa.placed[k];
        counts[k][row] = BinomialDraw(rng, pa.sizes[k], std::min(1.0, share));
      }
    }
  }
}

}  // namespace tavo
