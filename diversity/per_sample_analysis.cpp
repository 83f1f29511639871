#include "diversity/per_sample_analysis.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "diversity/hill_curve.h"
#include "diversity/log_tables.h"
#include "threads/worker_pool.h"

namespace tavo {
namespace {

std::int64_t LargestSize(const std::vector<SampleAssemblage>& assemblages) {
  std::int64_t largest = 0;
  for (const SampleAssemblage& a : assemblages) largest = std::max(largest, a.profile.size);
  return largest;
}

// How many samples each thread may have analysed ahead of the one whose
// rows are written next.
constexpr std::size_t kSamplesInFlightPerThread = 16;

// The index of the assemblage of least coverage at twice its size (the
// first of the least) and that coverage.
std::optional<std::pair<std::size_t, double>> LeastCoverage(
    const std::vector<SampleAssemblage>& assemblages) {
  std::optional<std::pair<std::size_t, double>> least;
  for (std::size_t i = 0; i < assemblages.size(); ++i) {
    const double coverage = CoverageAtDoubleSize(assemblages[i].profile);
    if (!least || coverage < least->second) least = {i, coverage};
  }
  return least;
}

}  // namespace

DiversityOptions PerSampleOptions(DiversityOptions options,
                                  const std::optional<double>& commonLevel) {
  const auto& targets = options.coverageTargets;
  if (commonLevel && std::find(targets.begin(), targets.end(), *commonLevel) == targets.end())
    options.coverageTargets.push_back(*commonLevel);
  return options;
}

std::optional<CommonCoverage> CommonCoverageOf(const DataSet& data) {
  std::optional<CommonCoverage> least;
  for (std::int32_t q = 0; q < static_cast<std::int32_t>(data.Matrix.size()); ++q) {
    SampleAssemblages one = SplitIntoAssemblages(data, {q});
    if (one.usable.empty()) continue;
    const double level = CoverageAtDoubleSize(one.usable.front().profile);
    if (!least || level < least->level) least = {level, q, std::move(one.usable.front().label)};
  }
  return least;
}

std::optional<CommonCoverage> CommonCoverageOf(const std::vector<SampleAssemblage>& assemblages) {
  const auto least = LeastCoverage(assemblages);
  if (!least) return std::nullopt;
  const SampleAssemblage& a = assemblages[least->first];
  return CommonCoverage{least->second, a.sample, a.label};
}

std::uint32_t SampleSeed(std::uint32_t seed, std::int32_t sample) {
  // The finaliser of SplitMix64: every input bit reaches every output bit.
  std::uint64_t z =
      (std::uint64_t{seed} << 32 | static_cast<std::uint32_t>(sample)) + 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

double CoverageAtDoubleSize(const SurveyProfile& p) {
  const LogTables none(0);  // the coverage beyond the sample needs no tables
  return HillCurve(p, none).Coverage(2.0 * static_cast<double>(p.size));
}

PerSampleDiversity AnalysePerSample(const std::vector<SampleAssemblage>& assemblages,
                                    const DiversityOptions& options, bool commonCoverage,
                                    std::uint32_t seed, const PerSampleWatch& watch) {
  const auto least = commonCoverage ? LeastCoverage(assemblages) : std::nullopt;
  const std::optional<double> level = least ? std::optional<double>(least->second) : std::nullopt;
  PerSampleDiversity r = AnalysePerSampleAt(assemblages, options, level, seed, watch);
  r.commonCoverage = level;
  if (least) r.commonCoverageSample = least->first;
  return r;
}

PerSampleDiversity AnalysePerSampleAt(const std::vector<SampleAssemblage>& assemblages,
                                      const DiversityOptions& options,
                                      const std::optional<double>& commonLevel, std::uint32_t seed,
                                      const PerSampleWatch& watch) {
  PerSampleDiversity r;
  r.samples.reserve(assemblages.size());
  const auto hold = [&r](SampleDiversity&& s) { r.samples.push_back(std::move(s)); };
  r.stopped = !AnalyseEachSampleInTurn(assemblages, options, commonLevel, seed, hold, watch);
  r.samples.resize(assemblages.size());
  return r;
}

bool AnalyseEachSampleInTurn(const std::vector<SampleAssemblage>& assemblages,
                             const DiversityOptions& options,
                             const std::optional<double>& commonLevel, std::uint32_t seed,
                             const SampleSink& sink, const PerSampleWatch& watch) {
  const DiversityOptions each = PerSampleOptions(options, commonLevel);
  const LogTables tables(LargestSize(assemblages));
  WorkerPool pool(static_cast<std::int32_t>(options.threads));
  std::atomic<std::size_t> done{0};
  std::atomic<bool> stopped{false};
  const auto stopRequested = [&] {
    if (watch.stopRequested && watch.stopRequested()) stopped = true;
    return stopped.load();
  };
  // The assemblages, the options and the tables are only read.
  const auto analyse = [&](std::size_t i, WorkerPool& replicatePool) {
    const SampleAssemblage& a = assemblages[i];
    RandomGenerator rng;
    const std::uint32_t sampleSeed = SampleSeed(seed, a.sample);
    rng.SeedGenerator(sampleSeed);
    // A stop is seen between replicates too: a sample of many replicates
    // may take long.
    DiversityWatch replicates;
    replicates.stopRequested = stopRequested;
    SampleDiversity s{a.sample, a.label, sampleSeed,
                      AnalyseDiversity(a.profile, each, tables, replicatePool, rng, replicates)};
    if (!stopped && watch.sampleDone) watch.sampleDone(++done, assemblages.size());
    return s;
  };
  // Fewer samples than threads: one sample at a time, its replicates on
  // every thread.
  if (assemblages.size() < static_cast<std::size_t>(pool.Threads())) {
    for (std::size_t i = 0; i < assemblages.size() && !stopRequested(); ++i) sink(analyse(i, pool));
    return !stopped;
  }
  // Otherwise each thread takes whole samples, a window at a time: a call
  // writes only its slot of the window, which the job's thread hands on
  // after the phase. The window is wide enough that the wait for its
  // slowest sample costs little.
  const std::size_t window = kSamplesInFlightPerThread * static_cast<std::size_t>(pool.Threads());
  std::vector<SampleDiversity> held(window);
  for (std::size_t first = 0; first < assemblages.size() && !stopped; first += window) {
    const std::size_t count = std::min(window, assemblages.size() - first);
    pool.ForEach(static_cast<std::int32_t>(count), [&](std::int32_t k, std::int32_t) {
      if (stopRequested()) return;
      WorkerPool alone(1);
      held[static_cast<std::size_t>(k)] = analyse(first + static_cast<std::size_t>(k), alone);
    });
    for (std::size_t k = 0; k < count; ++k) sink(std::exchange(held[k], SampleDiversity{}));
  }
  return !stopped;
}

}  // namespace tavo
