#include "compare/comparison.h"

#include <algorithm>
#include <cmath>

#include "compare/detection.h"
#include "compare/pair_bootstrap.h"
#include "compare/pair_measures.h"
#include "compare/set_bootstrap.h"
#include "compare/set_measures.h"
#include "diversity/normal_quantile.h"

namespace tavo {
namespace {

// The spread of one measure over the replicates (Welford's running sums,
// in the order of the draws): NaN values are skipped.
struct Spread {
  std::int64_t n = 0;
  double mean = 0.0;
  double m2 = 0.0;

  void Add(double x) {
    if (std::isnan(x)) return;
    ++n;
    const double d = x - mean;
    mean += d / static_cast<double>(n);
    m2 += d * (x - mean);
  }
  double Sd() const {
    return n < 2 ? std::numeric_limits<double>::quiet_NaN()
                 : std::sqrt(m2 / static_cast<double>(n - 1));
  }
};

using Spreads = std::array<Spread, kMeasureCount>;

// What every pair reads, fixed before the pairs start.
struct Context {
  const AssemblageSet& set;
  const CompareOptions& options;
  std::vector<Measure> measures;
  MeasureSet bootstrapped;  // the similarities among them
  std::vector<AssemblageSums> sums;
  std::vector<Detection> detections;  // with replicates only
  std::vector<std::uint32_t> seeds;   // one per pair, then the set's
  double z = 0.0;                     // of the bootstrap intervals
  double logNormalZ = 0.0;            // of the shared-species interval
};

// A thread's scratch: one assemblage's counts spread over the species
// list, and the shared species of the pair at hand.
struct Scratch {
  std::vector<std::int64_t> dense;
  std::vector<SharedCount> shared;
};

// The reference implementation's z = 1.96 at the usual level; the exact
// quantile elsewhere.
double BootstrapZ(double level) { return level == 0.95 ? 1.96 : IntervalZ(level); }

void FillInterval(MeasureRow& row, double se, double z) {
  row.se = se;
  if (std::isnan(row.estimate) || std::isnan(se)) return;
  row.lower = std::max(0.0, row.estimate - z * se);
  row.upper = std::min(1.0, row.estimate + z * se);
}

Spreads BootstrapPair(const Context& c, std::size_t k, std::size_t l, std::uint32_t seed) {
  const AssemblageSet& set = c.set;
  const PairAssemblage pa =
      BuildPairAssemblage({set.kind, &set.members[k], &set.members[l], &c.sums[k], &c.sums[l],
                           &c.detections[k], &c.detections[l]});
  RandomGenerator rng;
  rng.SeedGenerator(seed);
  Spreads spreads;
  std::vector<std::int64_t> counts[2];
  std::vector<SharedCount> shared;
  const bool incidence = set.kind == DataKind::kIncidence;
  for (int b = 0; b < c.options.replicates; ++b) {
    DrawPairReplicate(pa, rng, counts);
    const AssemblageSums s1 = SumsOfCounts(counts[0], set.kind, incidence ? pa.sizes[0] : 0);
    const AssemblageSums s2 = SumsOfCounts(counts[1], set.kind, incidence ? pa.sizes[1] : 0);
    if (s1.total == 0 || s2.total == 0) continue;
    shared.clear();
    for (std::size_t i = 0; i < counts[0].size(); ++i)
      if (counts[0][i] > 0 && counts[1][i] > 0) shared.push_back({counts[0][i], counts[1][i]});
    const MeasureValues v = PairValues({set.kind, &s1, &s2, shared}, c.bootstrapped);
    for (Measure m : c.measures) spreads[Index(m)].Add(v[Index(m)].estimate);
  }
  return spreads;
}

void ComparePair(const Context& c, std::size_t k, std::size_t l, Scratch& scratch,
                 MeasureRow* rows) {
  const Assemblage& b = c.set.members[l];
  scratch.shared.clear();
  for (std::size_t j = 0; j < b.species.size(); ++j) {
    const std::int64_t x = scratch.dense[b.species[j]];
    if (x > 0) scratch.shared.push_back({x, b.counts[j]});
  }
  MeasureSet wanted;
  for (Measure m : c.measures) wanted.set(Index(m));
  const MeasureValues v = PairValues({c.set.kind, &c.sums[k], &c.sums[l], scratch.shared}, wanted);
  Spreads spreads;
  const std::size_t pair = PairIndex(k, l, c.set.members.size());
  if (c.options.replicates > 0) spreads = BootstrapPair(c, k, l, c.seeds[pair]);
  const bool counts =
      wanted[Index(Measure::kSharedSpecies)] || wanted[Index(Measure::kSharedSpeciesBc)];
  const SharedClasses classes = counts ? ClassesOf(scratch.shared) : SharedClasses{};
  for (std::size_t m = 0; m < c.measures.size(); ++m) {
    const Measure measure = c.measures[m];
    MeasureRow& row = rows[m];
    row.observed = v[Index(measure)].observed;
    row.estimate = v[Index(measure)].estimate;
    if (!IsSimilarity(measure)) {
      const double k1 = (c.sums[k].size - 1.0) / c.sums[k].size;
      const double k2 = (c.sums[l].size - 1.0) / c.sums[l].size;
      const SharedEstimate e =
          EstimateShared(classes, k1, k2, measure == Measure::kSharedSpeciesBc, c.logNormalZ);
      row = {row.observed, e.estimate, e.se, e.lower, e.upper};
    } else if (c.options.replicates > 0) {
      FillInterval(row, spreads[Index(measure)].Sd(), c.z);
    }
  }
}

// Every pair whose first assemblage is k.
void CompareRow(const Context& c, std::size_t k, Scratch& scratch, std::vector<MeasureRow>& out) {
  const Assemblage& a = c.set.members[k];
  scratch.dense.resize(c.set.speciesCount, 0);
  for (std::size_t j = 0; j < a.species.size(); ++j) scratch.dense[a.species[j]] = a.counts[j];
  const std::size_t n = c.set.members.size();
  for (std::size_t l = k + 1; l < n; ++l)
    ComparePair(c, k, l, scratch, &out[PairIndex(k, l, n) * c.measures.size()]);
  for (std::int32_t i : a.species) scratch.dense[i] = 0;
}

void CompareSet(const Context& c, CompareResult& r) {
  MeasureSet wanted;
  for (Measure m : c.measures)
    if (HasSetVersion(m)) r.setMeasures.push_back(m), wanted.set(Index(m));
  if (r.setMeasures.empty()) return;
  const MeasureValues v = SetValues(c.set, c.sums, wanted);
  Spreads spreads;
  if (c.options.replicates > 0) {
    const SetAssemblage sa = BuildSetAssemblage(c.set, c.sums);
    RandomGenerator rng;
    rng.SeedGenerator(c.seeds.back());
    AssemblageSet replicate;
    std::vector<AssemblageSums> sums;
    for (int b = 0; b < c.options.replicates; ++b) {
      if (!DrawSetReplicate(sa, rng, replicate)) {
        ++r.discardedReplicates;
        continue;
      }
      sums.clear();
      for (const Assemblage& a : replicate.members) sums.push_back(SumsOf(a, replicate.kind));
      const MeasureValues rv = SetValues(replicate, sums, wanted);
      for (Measure m : r.setMeasures) spreads[Index(m)].Add(rv[Index(m)].estimate);
    }
  }
  for (Measure m : r.setMeasures) {
    MeasureRow row{v[Index(m)].observed, v[Index(m)].estimate};
    if (c.options.replicates > 0) FillInterval(row, spreads[Index(m)].Sd(), c.z);
    r.setRows.push_back(row);
  }
}

std::vector<std::uint32_t> PairSeeds(std::uint32_t seed, std::size_t pairs) {
  RandomGenerator rng;
  rng.SeedGenerator(seed);
  std::vector<std::uint32_t> seeds(pairs + 1);
  for (std::uint32_t& s : seeds)
    s = static_cast<std::uint32_t>(rng.UniformDeviate() * 4294967296.0);
  return seeds;
}

}  // namespace

CheckedSet CheckComparison(const AssemblageSet& set, const CompareOptions& options) {
  if (options.measures.none()) return {CompareCheck::kNoMeasures, {}};
  if (options.replicates < 0) return {CompareCheck::kBadReplicates, {}};
  if (!(options.level > 0.0 && options.level < 1.0)) return {CompareCheck::kBadLevel, {}};
  if (set.members.size() < 2) return {CompareCheck::kOneAssemblage, {}};
  for (const Assemblage& a : set.members) {
    std::int64_t total = 0;
    for (std::int64_t x : a.counts) total += x;
    if (total == 0) return {CompareCheck::kEmptyAssemblage, a.name};
    if (set.kind == DataKind::kAbundance && total < 2)
      return {CompareCheck::kTooFewIndividuals, a.name};
    if (set.kind == DataKind::kIncidence && a.units < 2)
      return {CompareCheck::kTooFewUnits, a.name};
  }
  return {};
}

CompareResult CompareAssemblages(const AssemblageSet& set, const CompareOptions& options,
                                 std::uint32_t seed, WorkerPool& pool) {
  Context c{set, options, {}, {}, {}, {}, {}, BootstrapZ(options.level), IntervalZ(options.level)};
  for (Measure m : kAllMeasures) {
    if (!options.measures[Index(m)]) continue;
    c.measures.push_back(m);
    if (IsSimilarity(m)) c.bootstrapped.set(Index(m));
  }
  for (const Assemblage& a : set.members) c.sums.push_back(SumsOf(a, set.kind));
  if (options.replicates > 0) {
    for (std::size_t k = 0; k < set.members.size(); ++k)
      c.detections.push_back(DetectionOf(set.members[k], c.sums[k], set.kind));
  }
  CompareResult r;
  r.kind = set.kind;
  r.replicates = options.replicates;
  r.measures = c.measures;
  for (const Assemblage& a : set.members) r.names.push_back(a.name);
  if (options.replicates > 0) c.seeds = PairSeeds(seed, r.Pairs());
  r.pairRows.resize(r.Pairs() * c.measures.size());
  // Each call fills the rows of the pairs of its own first assemblage and
  // reads only the context; every thread keeps its own scratch.
  std::vector<Scratch> scratch(pool.Threads());
  const auto rows = static_cast<std::int32_t>(set.members.size() - 1);
  pool.ForEach(rows, [&](std::int32_t k, std::int32_t thread) {
    CompareRow(c, static_cast<std::size_t>(k), scratch[thread], r.pairRows);
  });
  if (set.members.size() >= 3) CompareSet(c, r);
  for (const MeasureRow& row : r.pairRows) r.undefinedEstimates += std::isnan(row.estimate);
  for (const MeasureRow& row : r.setRows) r.undefinedEstimates += std::isnan(row.estimate);
  return r;
}

}  // namespace tavo
