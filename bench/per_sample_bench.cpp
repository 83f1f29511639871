// Diversity at microbiome scale. A simulated amplicon survey of 60 samples
// x 20,000 species with 250,000 reads per sample, each sample its own
// assemblage: orders 0-2, 40 knots up to twice each sample's size, 200
// bootstrap replicates, the CSV texts made (target 20 s). Then one assemblage
// of 1,000,000 reads with the same options (target 3 s).
//
// Species abundances are lognormal over the community with a lognormal
// wobble per sample, so that most reads fall in a few hundred species and
// every sample has a long tail of singletons. The table is made here, not
// read from a file. Prints the best wall time of the repeats and the load
// average of the machine before and after, since the figures mean little on
// a busy machine.
//
// Usage: per_sample_bench [repeats] [threads]   (a Release build)

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "diversity/diversity_report.h"
#include "diversity/per_sample_report.h"
#include "random/binomial_deviate.h"
#include "random/deviates.h"

namespace {

using namespace tavo;
using Clock = std::chrono::steady_clock;

constexpr int kSamples = 60;
constexpr int kSpecies = 20000;
constexpr std::int64_t kReads = 250000;
constexpr std::int64_t kLargeReads = 1000000;
constexpr double kCommunitySpread = 2.5;  // sd of ln abundance over species
constexpr double kSampleSpread = 1.5;     // sd of a sample's departure from it

std::vector<double> CommunityLogAbundances(RandomGenerator& rng) {
  std::vector<double> logs(kSpecies);
  for (double& x : logs) x = kCommunitySpread * NormalDeviate(rng);
  return logs;
}

std::vector<std::int32_t> SampleReads(RandomGenerator& rng, const std::vector<double>& community,
                                      std::int64_t reads) {
  std::vector<double> shares(community.size());
  double total = 0.0;
  for (std::size_t s = 0; s < shares.size(); ++s) {
    shares[s] = std::exp(community[s] + kSampleSpread * NormalDeviate(rng));
    total += shares[s];
  }
  for (double& share : shares) share /= total;
  const std::vector<std::int64_t> counts = MultinomialDeviate(rng, reads, shares);
  return {counts.begin(), counts.end()};
}

DataSet AmpliconSurvey(RandomGenerator& rng, const std::vector<double>& community) {
  DataSet data;
  data.SpMax = kSpecies;
  data.QdMax = kSamples;
  for (int q = 0; q < kSamples; ++q) data.Matrix.push_back(SampleReads(rng, community, kReads));
  return data;
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

DiversityOptions BenchOptions(unsigned threads) {
  DiversityOptions options;  // orders 0-2, 40 knots to 2n, 200 replicates
  options.threads = threads;
  return options;
}

template <class Job>
double BestSeconds(int repeats, Job job) {
  double best = 1e300;
  for (int r = 0; r < repeats; ++r) {
    const auto start = Clock::now();
    if (job() == 0) std::abort();  // no text: something went wrong
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

void DescribeSamples(const SampleAssemblages& split) {
  double observed = 0.0, singletons = 0.0, values = 0.0;
  for (const SampleAssemblage& a : split.usable) {
    observed += static_cast<double>(a.profile.observed);
    singletons += static_cast<double>(a.profile.Frequency(1));
    values += static_cast<double>(a.profile.classes.size());
  }
  const auto count = static_cast<double>(split.usable.size());
  std::printf(
      "%zu samples of %lld reads: on average %.0f species, %.0f singletons, %.0f distinct "
      "abundances\n",
      split.usable.size(), static_cast<long long>(kReads), observed / count, singletons / count,
      values / count);
}

}  // namespace

int main(int argc, char* argv[]) {
  const int repeats = argc > 1 ? std::atoi(argv[1]) : 1;
  const auto threads = static_cast<unsigned>(argc > 2 ? std::atoi(argv[2]) : 0);
  RandomGenerator rng;
  rng.SeedGenerator(20250601);
  const std::vector<double> community = CommunityLogAbundances(rng);
  const SampleAssemblages split = SplitIntoAssemblages(AmpliconSurvey(rng, community));
  DescribeSamples(split);
  std::printf("load average before: %s\n", LoadAverage().c_str());
  const double perSample = BestSeconds(repeats, [&] {
    const PerSampleDiversity r = AnalysePerSample(split.usable, BenchOptions(threads), false, 1);
    return PerSampleCurvesCsv(r).size() + PerSampleAsymptoticCsv(r).size();
  });
  std::printf("  per sample: %.2f s (target 20 s)   load average after: %s\n", perSample,
              LoadAverage().c_str());

  const std::vector<std::int32_t> reads = SampleReads(rng, community, kLargeReads);
  const SurveyProfile large =
      MakeProfile(std::vector<std::int64_t>(reads.begin(), reads.end()), DataKind::kAbundance);
  std::printf(
      "one assemblage of %lld reads: %lld species, %lld singletons, %zu distinct "
      "abundances\n",
      static_cast<long long>(large.size), static_cast<long long>(large.observed),
      static_cast<long long>(large.Frequency(1)), large.classes.size());
  const double single = BestSeconds(repeats, [&] {
    RandomGenerator replicates;
    replicates.SeedGenerator(1);
    const DiversityResult r = AnalyseDiversity(large, BenchOptions(threads), replicates);
    return CurvesCsv(r).size() + AsymptoticCsv(r).size();
  });
  std::printf("  one assemblage: %.2f s (target 3 s)   load average after: %s\n", single,
              LoadAverage().c_str());
  return 0;
}
