// Comparing assemblages at survey and at microbiome scale.
//  1. All 2,415 pairs of 70 soil cores x 35 species (a simulated survey
//     shaped like a mite survey: a few hundred individuals a core, most in
//     a few species), every measure, 200 bootstrap replicates, the tidy
//     table and a distance matrix made (target 2 s).
//  2. All 1,999,000 pairs of 2,000 simulated amplicon samples x 30,000
//     features, Morisita-Horn without bootstrap, the table and matrix made
//     (target 60 s).
//  3. (stop, only when asked) The comparison of part 2, without and with a
//     bootstrap of 5 replicates, stopped at a few moments: how long after
//     the request it returns (target under 1 s).
// Abundances are lognormal over the community with a lognormal wobble per
// sample; counts are Poisson. Prints the wall and processor time of each
// and the peak resident memory after each.
//
// Usage: compare_bench [threads] [cores|amplicons|stop]   (a Release build;
// threads 0 = every core; both parts without the second argument)

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "compare/beta_report.h"
#include "compare/comparison.h"

namespace {

using namespace tavo;
using Clock = std::chrono::steady_clock;

struct Shape {
  int samples;
  int species;
  double meanCount;        // expected individuals of a species in a sample, geometric mean
  double communitySpread;  // sd of ln abundance over species
  double sampleSpread;     // sd of a sample's departure from it
  std::uint32_t seed;
};

constexpr Shape kCores{70, 35, 4.0, 1.8, 0.8, 20261216};
constexpr Shape kAmplicons{2000, 30000, 0.02, 2.5, 1.5, 20261217};

AssemblageSet Simulate(const Shape& s) {
  std::mt19937_64 rng(s.seed);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<double> community(s.species);
  for (double& x : community) x = std::log(s.meanCount) + s.communitySpread * normal(rng);
  AssemblageSet set{DataKind::kAbundance, s.species, {}};
  std::vector<std::int64_t> counts(s.species);
  for (int q = 0; q < s.samples; ++q) {
    for (int i = 0; i < s.species; ++i) {
      const double mean = std::exp(community[i] + s.sampleSpread * normal(rng));
      counts[i] = std::poisson_distribution<std::int64_t>(mean)(rng);
    }
    std::string name = "s";
    set.members.push_back(MakeAssemblage(name.append(std::to_string(q + 1)), counts));
  }
  return set;
}

// User and system time of every thread of the process: on a shared
// machine the wall time says more about the others' load.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
}

void Describe(const char* name, const AssemblageSet& set) {
  std::int64_t present = 0, individuals = 0;
  for (const Assemblage& a : set.members) {
    present += static_cast<std::int64_t>(a.species.size());
    for (std::int64_t x : a.counts) individuals += x;
  }
  std::printf("%s: %zu samples x %d species, %.1f species and %.0f individuals a sample\n", name,
              set.members.size(), set.speciesCount,
              static_cast<double>(present) / static_cast<double>(set.members.size()),
              static_cast<double>(individuals) / static_cast<double>(set.members.size()));
}

void Run(const char* name, const AssemblageSet& set, const ComparisonSettings& options,
         Measure matrix, WorkerPool& pool) {
  Describe(name, set);
  const auto start = Clock::now();
  const double startCpu = ProcessorSeconds();
  const CompareResult r = CompareAssemblages(set, options, 1, pool);
  const auto computed = Clock::now();
  const double computedCpu = ProcessorSeconds();
  const std::size_t bytes =
      BetaTableText(r).size() + DistanceMatrixText(r, matrix, false).text.size();
  const auto end = Clock::now();
  const double endCpu = ProcessorSeconds();
  const auto seconds = [](auto d) { return std::chrono::duration<double>(d).count(); };
  std::printf(
      "  %zu pairs, %d replicates: %.3f s computing, %.3f s with the texts (%.1f MB); "
      "processor time %.3f s and %.3f s; peak memory %.0f MB\n",
      r.Pairs(), options.replicates, seconds(computed - start), seconds(end - start),
      static_cast<double>(bytes) / 1e6, computedCpu - startCpu, endCpu - startCpu, PeakMegabytes());
}

// The observer asks to stop once `after` seconds have passed.
void Stop(const AssemblageSet& set, const ComparisonSettings& options, double after,
          WorkerPool& pool) {
  const auto start = Clock::now();
  const auto request =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(after));
  Observer observer;
  observer.stopRequested = [request] { return Clock::now() >= request; };
  const CompareResult r = CompareAssemblages(set, options, 1, pool, observer);
  const auto end = Clock::now();
  std::printf("  %d replicates, stop asked at %.1f s: %s %.3f s after the request\n",
              options.replicates, after, r.stopped ? "stopped" : "ended",
              std::chrono::duration<double>(end - request).count());
}

}  // namespace

int main(int argc, char* argv[]) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::int32_t threads = argc > 1 ? std::atoi(argv[1]) : 0;
  const std::string part = argc > 2 ? argv[2] : "";
  WorkerPool pool(threads);
  std::printf("%d threads\n", pool.Threads());
  if (part == "stop") {
    const AssemblageSet set = Simulate(kAmplicons);
    Describe("amplicons", set);
    ComparisonSettings options;
    options.measures = MeasureSet().set(Index(Measure::kMorisitaHorn));
    for (const int replicates : {0, 5}) {
      options.replicates = replicates;
      for (const double after : {0.5, 1.5, 2.5}) Stop(set, options, after, pool);
    }
    return 0;
  }
  if (part != "amplicons") {
    ComparisonSettings cores;  // every measure, 200 replicates
    Run("cores", Simulate(kCores), cores, Measure::kMorisitaHorn, pool);
  }
  if (part != "cores") {
    ComparisonSettings amplicons;
    amplicons.measures = MeasureSet().set(Index(Measure::kMorisitaHorn));
    amplicons.replicates = 0;
    Run("amplicons", Simulate(kAmplicons), amplicons, Measure::kMorisitaHorn, pool);
  }
  return 0;
}
