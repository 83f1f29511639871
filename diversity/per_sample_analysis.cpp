#include "diversity/per_sample_analysis.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "diversity/hill_curve.h"
#include "diversity/log_tables.h"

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

DiversityOptions WithTarget(DiversityOptions options, const std::optional<double>& target) {
  const auto& targets = options.coverageTargets;
  if (target && std::find(targets.begin(), targets.end(), *target) == targets.end())
    options.coverageTargets.push_back(*target);
  return options;
}

}  // namespace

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
  PerSampleDiversity r;
  if (commonCoverage) SetCommonCoverage(assemblages, r);
  const DiversityOptions each = WithTarget(options, r.commonCoverage);
  const LogTables tables(LargestSize(assemblages));
  unsigned threads = options.threads == 0 ? std::thread::hardware_concurrency() : options.threads;
  threads = std::max(1u, threads);
  // Fewer samples than threads: one sample at a time, its replicates on
  // every thread. Otherwise each thread takes whole samples.
  const bool bySample = assemblages.size() >= threads;
  r.samples.resize(assemblages.size());
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::atomic<bool> stopped{false};
  const auto stopRequested = [&] {
    if (watch.stopRequested && watch.stopRequested()) stopped = true;
    return stopped.load();
  };
  // Each worker writes only the slots of the samples it took from next; the
  // assemblages, the options and the tables are only read.
  auto work = [&] {
    for (std::size_t i = next++; i < assemblages.size() && !stopRequested(); i = next++) {
      const SampleAssemblage& a = assemblages[i];
      RandomGenerator rng;
      const std::uint32_t sampleSeed = SampleSeed(seed, a.sample);
      rng.SeedGenerator(sampleSeed);
      DiversityOptions own = each;
      own.threads = bySample ? 1 : threads;
      r.samples[i] = {a.sample, a.label, sampleSeed, AnalyseDiversity(a.profile, own, tables, rng)};
      if (watch.sampleDone) watch.sampleDone(++done, assemblages.size());
    }
  };
  {
    std::vector<std::jthread> workers;
    for (unsigned w = 1; bySample && w < threads; ++w) workers.emplace_back(work);
    work();
  }  // joined here, before the results leave
  r.stopped = stopped;
  return r;
}

}  // namespace tavo
