// Time of the per-run estimator driver: one run over a survey of 500
// samples x 5,000 species (the accumulation curve walked once, 500 calls),
// in the usual counting mode and, on a smaller survey, with the pool rebuilt
// at every call ("Shuffle only pooled").

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/dataset.h"
#include "estimators/estimate_at_sample_count.h"

namespace {

// Lognormal species densities, Poisson counts per sample: most species rare
// and sparse, a few abundant.
tavo::GlobalRecord MakeSurvey(std::int32_t samples, std::int32_t species) {
  tavo::GlobalRecord G;
  G.QdMax = samples;
  G.SpMax = species;
  G.RareInfreqCut = std::min(10, samples);
  G.FreqClasses = 11;
  G.UbiqClasses = G.RareInfreqCut + 1;
  G.Interpolate = true;
  std::mt19937 rng(20240611);
  std::normal_distribution<double> log_density(-2.0, 1.5);
  std::vector<double> density(static_cast<std::size_t>(species));
  for (double& d : density) d = std::exp(log_density(rng));
  G.ShufMatrix.assign(static_cast<std::size_t>(samples),
                      std::vector<std::int32_t>(static_cast<std::size_t>(species)));
  for (auto& row : G.ShufMatrix) {
    for (std::size_t k = 0; k < row.size(); ++k)
      row[k] = std::poisson_distribution<std::int32_t>(density[k])(rng);
  }
  return G;
}

tavo::RunResults MakeResults(const tavo::GlobalRecord& G) {
  tavo::RunResults r;
  r.R = 1;
  r.Q = G.QdMax;
  tavo::CountRecord zero;
  zero.Ubiq.assign(static_cast<std::size_t>(G.UbiqClasses), 0.0);
  zero.Freq.assign(static_cast<std::size_t>(G.FreqClasses), 0.0);
  r.Counts.assign(1, std::vector<tavo::CountRecord>(static_cast<std::size_t>(G.QdMax), zero));
  r.Estimates.assign(1, std::vector<tavo::EstimateRecord>(static_cast<std::size_t>(G.QdMax)));
  return r;
}

void RunCurve(benchmark::State& state, tavo::GlobalRecord& G) {
  tavo::RunResults results = MakeResults(G);
  std::vector<std::int32_t> pooled(static_cast<std::size_t>(G.SpMax));
  std::vector<std::int32_t> incidence(static_cast<std::size_t>(G.SpMax));
  for (auto _ : state) {
    std::fill(pooled.begin(), pooled.end(), 0);
    std::fill(incidence.begin(), incidence.end(), 0);
    for (std::int32_t q = 0; q < G.QdMax; ++q)
      tavo::EstimateAtSampleCount(results, q, 0, G, pooled, incidence);
    benchmark::DoNotOptimize(results.Estimates[0].back().LN);
  }
  const double calls = static_cast<double>(state.iterations()) * G.QdMax;
  state.counters["per_call"] =
      benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["Sobs"] = results.Counts[0].back().Sobs;
}

void BM_DriverOneRun(benchmark::State& state) {
  tavo::GlobalRecord G = MakeSurvey(static_cast<std::int32_t>(state.range(0)),
                                    static_cast<std::int32_t>(state.range(1)));
  RunCurve(state, G);
}
BENCHMARK(BM_DriverOneRun)->Args({500, 5000})->Args({50, 5000})->Unit(benchmark::kMillisecond);

void BM_DriverOneRunShuffleOnlyPooled(benchmark::State& state) {
  tavo::GlobalRecord G = MakeSurvey(static_cast<std::int32_t>(state.range(0)),
                                    static_cast<std::int32_t>(state.range(1)));
  G.ShufOnlyPooled = true;
  RunCurve(state, G);
}
BENCHMARK(BM_DriverOneRunShuffleOnlyPooled)->Args({100, 5000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
