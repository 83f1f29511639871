// The diversity job of a large forest plot survey: 50 plots x 225 tree
// species with about 21,500 trees, simulated in the shape of the Barro
// Colorado Island census (lognormal abundances, aggregated counts per plot).
// Abundance and incidence data, orders 0-2, 40 knots up to twice the
// sample, 200 bootstrap replicates, the CSV texts made. Prints the best wall
// time of several repeats for each, on every core and on one.
//
// Usage: diversity_bench [repeats]   (a Release build; targets 0.5 s for
// abundance and 0.2 s for incidence data)

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "diversity/diversity_analysis.h"
#include "diversity/diversity_report.h"
#include "random/deviates.h"

namespace {

using namespace tavo;
using Clock = std::chrono::steady_clock;

constexpr int kPlots = 50;
constexpr int kSpecies = 225;
constexpr double kTrees = 21457.0;

DataSet ForestSurvey() {
  RandomGenerator rng;
  rng.SeedGenerator(19820101);
  std::vector<double> density(kSpecies);
  for (double& d : density) d = std::exp(1.7 * NormalDeviate(rng));
  const double scale = kTrees / std::accumulate(density.begin(), density.end(), 0.0);
  DataSet data;
  data.SpMax = kSpecies;
  data.QdMax = kPlots;
  data.Matrix.assign(kPlots, std::vector<std::int32_t>(kSpecies, 0));
  for (int k = 0; k < kSpecies; ++k) {
    const double perPlot = density[k] * scale / kPlots;
    for (int q = 0; q < kPlots; ++q) data.Matrix[q][k] = NegBinomialDeviate(rng, perPlot, 1.0);
  }
  return data;
}

double BestSeconds(const SurveyProfile& p, unsigned threads, int repeats) {
  DiversityOptions options;
  options.threads = threads;
  double best = 1e300;
  for (int r = 0; r < repeats; ++r) {
    RandomGenerator rng;
    rng.SeedGenerator(12345);
    const auto start = Clock::now();
    const DiversityResult result = AnalyseDiversity(p, options, rng);
    const std::size_t bytes = CurvesCsv(result).size() + AsymptoticCsv(result).size();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    if (bytes == 0) std::abort();
  }
  return best;
}

}  // namespace

int main(int argc, char* argv[]) {
  const int repeats = argc > 1 ? std::atoi(argv[1]) : 5;
  const DataSet data = ForestSurvey();
  for (const DataKind kind : {DataKind::kAbundance, DataKind::kIncidence}) {
    SurveyProfile p;
    if (ProfileFromDataSet(data, kind, p) != ProfileCheck::kOk) return 1;
    const bool abundance = kind == DataKind::kAbundance;
    std::printf(
        "%s data: N = %lld, U = %lld, S_obs = %lld, f1 = %lld, f2 = %lld, %zu distinct values\n",
        abundance ? "abundance" : "incidence", static_cast<long long>(p.size),
        static_cast<long long>(p.total), static_cast<long long>(p.observed),
        static_cast<long long>(p.Frequency(1)), static_cast<long long>(p.Frequency(2)),
        p.classes.size());
    std::printf("  every core: %.3f s   one thread: %.3f s   (target %.1f s)\n",
                BestSeconds(p, 0, repeats), BestSeconds(p, 1, repeats), abundance ? 0.5 : 0.2);
  }
  return 0;
}
