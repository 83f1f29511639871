#include "diversity/per_sample_analysis.h"

#include <algorithm>
#include <atomic>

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

void SetCommonCoverage(const std::vector<SampleAssemblage>& assemblages, PerSampleDiversity& r) {
  for (std::size_t i = 0; i < assemblages.size(); ++i) {
    const double coverage = CoverageAtDoubleSize(assemblages[i].profile);
    if (!r.commonCoverage || coverage < *r.commonCoverage) {
      r.commonCoverage = coverage;
      r.commonCoverageSample = i;
    }
  }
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
  PerSampleDiversity common;
  if (commonCoverage) SetCommonCoverage(assemblages, common);
  PerSampleDiversity r =
      AnalysePerSampleAt(assemblages, options, common.commonCoverage, seed, watch);
  r.commonCoverage = common.commonCoverage;
  r.commonCoverageSample = common.commonCoverageSample;
  return r;
}

PerSampleDiversity AnalysePerSampleAt(const std::vector<SampleAssemblage>& assemblages,
                                      const DiversityOptions& options,
                                      const std::optional<double>& commonLevel, std::uint32_t seed,
                                      const PerSampleWatch& watch) {
  PerSampleDiversity r;
  const DiversityOptions each = PerSampleOptions(options, commonLevel);
  const LogTables tables(LargestSize(assemblages));
  WorkerPool pool(static_cast<std::int32_t>(options.threads));
  // Fewer samples than threads: one sample at a time, its replicates on
  // every thread. Otherwise each thread takes whole samples.
  const bool bySample = assemblages.size() >= static_cast<std::size_t>(pool.Threads());
  r.samples.resize(assemblages.size());
  std::atomic<std::size_t> done{0};
  std::atomic<bool> stopped{false};
  const auto stopRequested = [&] {
    if (watch.stopRequested && watch.stopRequested()) stopped = true;
    return stopped.load();
  };
  // A call writes only the slot of its sample; the assemblages, the options
  // and the tables are only read.
  const auto analyse = [&](std::size_t i, WorkerPool& replicatePool) {
    const SampleAssemblage& a = assemblages[i];
    RandomGenerator rng;
    const std::uint32_t sampleSeed = SampleSeed(seed, a.sample);
    rng.SeedGenerator(sampleSeed);
    // A stop is seen between replicates too: a sample of many replicates
    // may take long.
    DiversityWatch replicates;
    replicates.stopRequested = stopRequested;
    r.samples[i] = {a.sample, a.label, sampleSeed,
                    AnalyseDiversity(a.profile, each, tables, replicatePool, rng, replicates)};
    if (stopped) return;
    if (watch.sampleDone) watch.sampleDone(++done, assemblages.size());
  };
  if (bySample) {
    pool.ForEach(static_cast<std::int32_t>(assemblages.size()), [&](std::int32_t i, std::int32_t) {
      if (stopRequested()) return;
      WorkerPool alone(1);
      analyse(static_cast<std::size_t>(i), alone);
    });
  } else {
    for (std::size_t i = 0; i < assemblages.size() && !stopRequested(); ++i) analyse(i, pool);
  }
  r.stopped = stopped;
  return r;
}

}  // namespace tavo
