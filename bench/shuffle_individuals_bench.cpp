// Times one individuals shuffle of a large data set: 1,000,000 individuals
// of 10,000 species in 100 samples, sample sizes retained, without
// replacement, so every individual is one pick and one removal.

#include <chrono>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <optional>
#include <variant>

#include "core/dataset.h"
#include "core/message_log.h"
#include "random/null_models.h"
#include "random/random_generator.h"

namespace {

constexpr std::int32_t kSamples = 100;
constexpr std::int32_t kSpecies = 10000;
constexpr std::int32_t kIndividuals = 1000000;

// Uneven abundances: cells of 0 to 2 individuals, the last cell absorbing
// the difference to exactly kIndividuals.
tavo::DataSet LargeDataSet() {
  tavo::DataSet G;
  G.QdMax = kSamples;
  G.SpMax = kSpecies;
  tavo::RandomGenerator rng;
  rng.SeedGenerator(2026);
  G.Matrix.assign(kSamples, std::vector<std::int32_t>(kSpecies, 0));
  std::int64_t total = 0;
  for (auto& row : G.Matrix)
    for (auto& cell : row) total += cell = rng.UniformIndex(3);
  G.Matrix.back().back() += static_cast<std::int32_t>(kIndividuals - total);
  G.SampleSizes.assign(kSamples, 0);
  G.RelAbund.assign(kSpecies, 0.0);
  for (std::int32_t q = 0; q < kSamples; ++q)
    for (std::int32_t k = 0; k < kSpecies; ++k) {
      G.SampleSizes[q] += G.Matrix[q][k];
      G.RelAbund[k] += G.Matrix[q][k];
    }
  G.TotalInds = kIndividuals;
  for (double& r : G.RelAbund) r /= kIndividuals;
  return G;
}

}  // namespace

int main() {
  const tavo::DataSet G = LargeDataSet();
  tavo::RunSettings settings;
  settings.ShufInds = true;
  settings.NoReplace = true;
  settings.ShuffleOption = tavo::ShuffleMethod::kRetainSampleSizes;
  tavo::RandomGenerator rng;
  rng.SeedGenerator(1);
  // Wall time suffers when the machine is shared; processor time does not.
  double bestWall = 1e9, bestCpu = 1e9;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const tavo::ShuffleOutcome outcome =
        tavo::ShuffleIndividuals(G, settings, rng, G.Matrix, G.SampleSizes, kSamples);
    const auto* shuffled = std::get_if<tavo::ShuffledTable>(&outcome);
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    bestWall = std::min(bestWall, wall.count());
    bestCpu = std::min(bestCpu, cpu);
    std::printf("shuffle %d: %.3f s wall, %.3f s processor (%d individuals placed)\n", round + 1,
                wall.count(), cpu, shuffled ? shuffled->totalInds : 0);
  }
  std::printf(
      "best of 5: %.3f s wall, %.3f s processor for %d individuals, %d species, %d samples\n",
      bestWall, bestCpu, kIndividuals, kSpecies, kSamples);
  return 0;
}
