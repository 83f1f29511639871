#include "compare/comparison.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "compare/block_watch.h"
#include "compare/detection.h"
#include "compare/pair_bootstrap.h"
#include "compare/pair_measures.h"
#include "compare/set_bootstrap.h"
#include "compare/set_measures.h"
#include "random/normal_distribution.h"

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
  const ComparisonSettings& options;
  std::vector<Measure> measures;
  MeasureSet bootstrapped;  // the similarities among them
  std::vector<AssemblageSums> sums;
  std::vector<Detection> detections;  // with replicates only
  std::vector<std::uint32_t> seeds;   // one per pair, the set's, one per assemblage
  double z = 0.0;                     // of the bootstrap intervals
  double logNormalZ = 0.0;            // of the shared-species interval
};

// Pairs are read a tile at a time: kTile consecutive first assemblages
// against every later one. Their counts sit interleaved by species, so one
// look-up (a cache line) serves the whole tile and each later assemblage is
// streamed from memory once per tile instead of once per pair.
constexpr std::size_t kTile = 8;

constexpr std::size_t Tiles(std::size_t n) { return (n - 2) / kTile + 1; }

// A thread's scratch: the tile's counts, species-major, and the shared
// species of each of its pairs with the assemblage at hand (filled without
// branches, so sized for the largest assemblage).
struct Scratch {
  std::vector<std::int64_t> tile;
  std::array<std::vector<SharedCount>, kTile> shared;
  std::array<std::size_t, kTile> sharedSize{};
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

// The replicates of every assemblage for a block of replicates, drawn
// before the pairs read them: for assemblage k and replicate b of the block,
// species + 1 counts (DrawAssemblageReplicate).
struct AssemblageDraws {
  std::int32_t first = 0;  // the block's first replicate
  std::int32_t replicates = 0;
  std::vector<std::size_t> offsets;  // per assemblage, into counts
  std::vector<std::int64_t> counts;

  std::span<const std::int64_t> Of(const Context& c, std::size_t k, std::int32_t b) const {
    const std::size_t width = c.set.members[k].species.size() + 1;
    return {counts.data() + offsets[k] + static_cast<std::size_t>(b - first) * width, width};
  }
};

// Each assemblage draws from a generator of its own, carried from block to
// block, so the draws do not depend on the block size or the threads.
void DrawAssemblages(const Context& c, std::vector<RandomGenerator>& rngs, AssemblageDraws& draws,
                     WorkerPool& pool, BlockWatch& watch) {
  const std::size_t n = c.set.members.size();
  draws.offsets.resize(n);
  std::size_t size = 0;
  for (std::size_t k = 0; k < n; ++k) {
    draws.offsets[k] = size;
    size += (c.set.members[k].species.size() + 1) * static_cast<std::size_t>(draws.replicates);
  }
  draws.counts.resize(size);
  pool.ForEach(static_cast<std::int32_t>(n), [&](std::int32_t k, std::int32_t thread) {
    if (watch.Stopped()) return;
    const std::size_t width = c.set.members[k].species.size() + 1;
    for (std::int32_t b = 0; b < draws.replicates; ++b) {
      std::int64_t* out = draws.counts.data() + draws.offsets[k] + b * width;
      DrawAssemblageReplicate(c.set.kind, c.sums[k], c.detections[k], rngs[k], {out, width});
    }
    watch.Done(thread);
  });
}

// The generator of one pair's replicate b: its own seed, so that a pair
// needs no state between blocks of replicates.
std::uint32_t ReplicateSeed(std::uint32_t pairSeed, std::int32_t b) {
  std::uint64_t x = (static_cast<std::uint64_t>(pairSeed) << 32) | static_cast<std::uint32_t>(b);
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;  // splitmix64's finaliser
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return static_cast<std::uint32_t>(x ^ (x >> 31));
}

void BootstrapPair(const Context& c, std::size_t k, std::size_t l, const AssemblageDraws& draws,
                   PairReplicate& replicate, Spreads& spreads) {
  const AssemblageSet& set = c.set;
  const PairAssemblage pa =
      BuildPairAssemblage({set.kind, &set.members[k], &set.members[l], &c.sums[k], &c.sums[l],
                           &c.detections[k], &c.detections[l]});
  const std::uint32_t seed = c.seeds[PairIndex(k, l, set.members.size())];
  std::vector<SharedCount> shared;
  const bool incidence = set.kind == DataKind::kIncidence;
  RandomGenerator rng;
  for (std::int32_t b = draws.first; b < draws.first + draws.replicates; ++b) {
    rng.SeedGenerator(ReplicateSeed(seed, b));
    const std::span<const std::int64_t> drawn[2] = {draws.Of(c, k, b), draws.Of(c, l, b)};
    DrawPairReplicate(pa, drawn, rng, replicate);
    const auto& counts = replicate.counts;
    const AssemblageSums s1 = SumsOfCounts(counts[0], set.kind, incidence ? pa.sizes[0] : 0);
    const AssemblageSums s2 = SumsOfCounts(counts[1], set.kind, incidence ? pa.sizes[1] : 0);
    if (s1.total == 0 || s2.total == 0) continue;
    shared.clear();
    for (std::size_t i = 0; i < counts[0].size(); ++i)
      if (counts[0][i] > 0 && counts[1][i] > 0) shared.push_back({counts[0][i], counts[1][i]});
    const MeasureValues v = PairValues({set.kind, &s1, &s2, shared}, c.bootstrapped);
    for (Measure m : c.measures) spreads[Index(m)].Add(v[Index(m)].estimate);
  }
}

// Every pair's replicates, in blocks of replicates small enough that the
// assemblages' draws of a block stay within kDrawBudget bytes. Each
// pair's spreads take its replicates in order whatever the blocks.
// Threads: in the first phase of a block, call k owns assemblage k's
// generator and its slice of the draws; in the second, call k owns the
// spreads of the pairs (k, l) and its thread's scratch, and reads the
// draws, which stay unchanged until the next block's first phase.
constexpr std::size_t kDrawBudget = std::size_t{64} << 20;

std::int32_t ReplicatesPerBlock(const AssemblageSet& set, std::int32_t replicates) {
  std::size_t width = 0;
  for (const Assemblage& a : set.members) width += a.species.size() + 1;
  return static_cast<std::int32_t>(std::clamp<std::size_t>(
      kDrawBudget / (width * sizeof(std::int64_t)), 1, static_cast<std::size_t>(replicates)));
}

// A pair's bootstrap may be long (many species, many replicates in a
// block), so a stop is heard between pairs as well.
std::vector<Spreads> BootstrapPairs(const Context& c, WorkerPool& pool, BlockWatch& watch) {
  const std::size_t n = c.set.members.size();
  const std::int32_t perBlock = ReplicatesPerBlock(c.set, c.options.replicates);
  std::vector<RandomGenerator> rngs(n);
  for (std::size_t k = 0; k < n; ++k) rngs[k].SeedGenerator(c.seeds[n * (n - 1) / 2 + 1 + k]);
  std::vector<Spreads> spreads(n * (n - 1) / 2);
  std::vector<PairReplicate> scratch(pool.Threads());
  AssemblageDraws draws;
  for (std::int32_t first = 0; first < c.options.replicates; first += perBlock) {
    draws.first = first;
    draws.replicates = std::min(perBlock, c.options.replicates - first);
    DrawAssemblages(c, rngs, draws, pool, watch);
    pool.ForEach(static_cast<std::int32_t>(n - 1), [&](std::int32_t k, std::int32_t thread) {
      for (std::size_t l = k + 1; l < n; ++l) {
        if (watch.Poll(thread)) return;
        BootstrapPair(c, k, l, draws, scratch[thread], spreads[PairIndex(k, l, n)]);
      }
      watch.Done(thread);
    });
    if (watch.Stopped()) break;
  }
  return spreads;
}

void ComparePair(const Context& c, std::size_t k, std::size_t l,
                 std::span<const SharedCount> shared, const std::vector<Spreads>& bootstrap,
                 MeasureRow* rows) {
  MeasureSet wanted;
  for (Measure m : c.measures) wanted.set(Index(m));
  const MeasureValues v = PairValues({c.set.kind, &c.sums[k], &c.sums[l], shared}, wanted);
  const std::size_t pair = PairIndex(k, l, c.set.members.size());
  const bool counts =
      wanted[Index(Measure::kSharedSpecies)] || wanted[Index(Measure::kSharedSpeciesBc)];
  const SharedClasses classes = counts ? ClassesOf(shared) : SharedClasses{};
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
      FillInterval(row, bootstrap[pair][Index(measure)].Sd(), c.z);
    }
  }
}

// Every pair whose first assemblage is in the tile starting at first. A
// tile of many assemblages takes a while, so a stop is heard between its
// later assemblages too.
void CompareTile(const Context& c, std::size_t first, Scratch& scratch,
                 const std::vector<Spreads>& bootstrap, std::vector<MeasureRow>& out,
                 BlockWatch& watch, std::int32_t thread) {
  const std::size_t n = c.set.members.size();
  const std::size_t width = std::min(kTile, n - 1 - first);
  scratch.tile.resize(static_cast<std::size_t>(c.set.speciesCount) * kTile, 0);
  std::size_t largest = 0;
  for (const Assemblage& a : c.set.members) largest = std::max(largest, a.species.size());
  for (std::size_t t = 0; t < width; ++t) {
    const Assemblage& a = c.set.members[first + t];
    for (std::size_t j = 0; j < a.species.size(); ++j)
      scratch.tile[a.species[j] * kTile + t] = a.counts[j];
    scratch.shared[t].resize(largest + 1);
  }
  for (std::size_t l = first + 1; l < n && !watch.Poll(thread); ++l) {
    const Assemblage& b = c.set.members[l];
    scratch.sharedSize.fill(0);
    for (std::size_t j = 0; j < b.species.size(); ++j) {
      const std::int64_t* x = &scratch.tile[b.species[j] * kTile];
      for (std::size_t t = 0; t < width; ++t) {
        scratch.shared[t][scratch.sharedSize[t]] = {x[t], b.counts[j]};
        scratch.sharedSize[t] += x[t] > 0;
      }
    }
    for (std::size_t t = 0; t < width && first + t < l; ++t) {
      const std::span<const SharedCount> shared(scratch.shared[t].data(), scratch.sharedSize[t]);
      ComparePair(c, first + t, l, shared, bootstrap,
                  &out[PairIndex(first + t, l, n) * c.measures.size()]);
    }
  }
  for (std::size_t t = 0; t < width; ++t)
    for (std::int32_t i : c.set.members[first + t].species) scratch.tile[i * kTile + t] = 0;
}

// Each call fills the rows of the pairs of its own tile of first
// assemblages and reads only the context; every thread keeps its own
// scratch.
void ComparePairs(const Context& c, const std::vector<Spreads>& bootstrap, WorkerPool& pool,
                  BlockWatch& watch, std::vector<MeasureRow>& rows) {
  std::vector<Scratch> scratch(pool.Threads());
  const auto tiles = static_cast<std::int32_t>(Tiles(c.set.members.size()));
  pool.ForEach(tiles, [&](std::int32_t tile, std::int32_t thread) {
    if (watch.Stopped()) return;
    CompareTile(c, static_cast<std::size_t>(tile) * kTile, scratch[thread], bootstrap, rows, watch,
                thread);
    watch.Done(thread);
  });
}

void CompareSet(const Context& c, CompareResult& r, BlockWatch& watch) {
  MeasureSet wanted;
  for (Measure m : c.measures)
    if (HasSetVersion(m)) r.setMeasures.push_back(m), wanted.set(Index(m));
  if (r.setMeasures.empty()) return;
  const MeasureValues v = SetValues(c.set, c.sums, wanted);
  Spreads spreads;
  if (c.options.replicates > 0) {
    const SetAssemblage sa = BuildSetAssemblage(c.set, c.sums);
    RandomGenerator rng;
    rng.SeedGenerator(c.seeds[r.Pairs()]);
    AssemblageSet replicate;
    std::vector<AssemblageSums> sums;
    for (int b = 0; b < c.options.replicates && !watch.Stopped(); ++b, watch.DoneHere()) {
      if (!DrawSetReplicate(sa, rng, replicate)) {
        ++r.discardedReplicates;
        continue;
      }
      sums.clear();
      for (const Assemblage& a : replicate.members) sums.push_back(SumsOf(a, replicate.kind));
      const MeasureValues rv = SetValues(replicate, sums, wanted);
      for (Measure m : r.setMeasures) spreads[Index(m)].Add(rv[Index(m)].estimate);
    }
    if (watch.Stopped()) return;
  }
  for (Measure m : r.setMeasures) {
    MeasureRow row{v[Index(m)].observed, v[Index(m)].estimate};
    if (c.options.replicates > 0) FillInterval(row, spreads[Index(m)].Sd(), c.z);
    r.setRows.push_back(row);
  }
}

// The blocks the watch counts: per block of replicates each assemblage's
// draws and each row of pairs, then the tiles, then the replicates of all
// together.
std::int64_t UnitsOf(const AssemblageSet& set, const ComparisonSettings& options) {
  const auto n = static_cast<std::int64_t>(set.members.size());
  std::int64_t units = static_cast<std::int64_t>(Tiles(set.members.size()));
  if (options.replicates <= 0) return units;
  const std::int32_t perBlock = ReplicatesPerBlock(set, options.replicates);
  units += (options.replicates + perBlock - 1) / perBlock * (2 * n - 1);
  bool setMeasures = false;
  for (Measure m : kAllMeasures)
    setMeasures = setMeasures || (options.measures[Index(m)] && HasSetVersion(m));
  if (n >= 3 && setMeasures) units += options.replicates;
  return units;
}

// One per pair, in pair order, then the N-assemblage bootstrap's, then
// one per assemblage.
std::vector<std::uint32_t> Seeds(std::uint32_t seed, std::size_t count) {
  RandomGenerator rng;
  rng.SeedGenerator(seed);
  std::vector<std::uint32_t> seeds(count);
  for (std::uint32_t& s : seeds)
    s = static_cast<std::uint32_t>(rng.UniformDeviate() * 4294967296.0);
  return seeds;
}

CompareResult Stopped() {
  CompareResult r;
  r.stopped = true;
  return r;
}

}  // namespace

CheckedSet CheckComparison(const AssemblageSet& set, const ComparisonSettings& options) {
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

CompareResult CompareAssemblages(const AssemblageSet& set, const ComparisonSettings& options,
                                 std::uint32_t seed, WorkerPool& pool, const Observer& observer) {
  BlockWatch watch(observer, UnitsOf(set, options), pool.Threads() - 1);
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
  if (options.replicates > 0) c.seeds = Seeds(seed, r.Pairs() + 1 + set.members.size());
  std::vector<Spreads> bootstrap;
  if (options.replicates > 0) bootstrap = BootstrapPairs(c, pool, watch);
  if (watch.Stopped()) return Stopped();
  r.pairRows.resize(r.Pairs() * c.measures.size());
  ComparePairs(c, bootstrap, pool, watch, r.pairRows);
  if (watch.Stopped()) return Stopped();
  if (set.members.size() >= 3) CompareSet(c, r, watch);
  if (watch.Stopped()) return Stopped();
  for (const MeasureRow& row : r.pairRows) r.undefinedEstimates += std::isnan(row.estimate);
  for (const MeasureRow& row : r.setRows) r.undefinedEstimates += std::isnan(row.estimate);
  return r;
}

}  // namespace tavo
