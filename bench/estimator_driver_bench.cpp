// Time of the per-run estimator driver: one run over a survey of 500
// samples x 5,000 species (the accumulation curve walked once, 500 calls),
// in the usual counting mode and, on a smaller survey, with the pool rebuilt
// at every call ("Shuffle only pooled"); and the same curves walked with one
// pass over the species per point (CurveWalk, what the run loop uses).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/dataset.h"
#include "estimators/curve_walk.h"
#include "estimators/estimate_at_sample_count.h"

namespace {

struct Survey {
  tavo::Table rows;
  tavo::RunSettings settings;
};

// Lognormal species densities, Poisson counts per sample: most species rare
// and sparse, a few abundant.
Survey MakeSurvey(std::int32_t samples, std::int32_t species) {
  Survey s;
  s.settings.RareInfreqCut = std::min(10, samples);
  s.settings.FreqClasses = 11;
  s.settings.UbiqClasses = s.settings.RareInfreqCut + 1;
  s.settings.Interpolate = true;
  std::mt19937 rng(20240611);
  std::normal_distribution<double> log_density(-2.0, 1.5);
  std::vector<double> density(static_cast<std::size_t>(species));
  for (double& d : density) d = std::exp(log_density(rng));
  s.rows.assign(static_cast<std::size_t>(samples),
                std::vector<std::int32_t>(static_cast<std::size_t>(species)));
  for (auto& row : s.rows) {
    for (std::size_t k = 0; k < row.size(); ++k)
      row[k] = std::poisson_distribution<std::int32_t>(density[k])(rng);
  }
  return s;
}

void RunCurve(benchmark::State& state, const Survey& s, bool oneWalk) {
  tavo::CountRecord zero;
  zero.Ubiq.assign(static_cast<std::size_t>(s.settings.UbiqClasses), 0.0);
  zero.Freq.assign(static_cast<std::size_t>(s.settings.FreqClasses), 0.0);
  std::vector<tavo::CountRecord> counts(s.rows.size(), zero);
  std::vector<tavo::EstimateRecord> estimates(s.rows.size());
  std::vector<std::int32_t> pooled(s.rows.front().size());
  std::vector<std::int32_t> incidence(s.rows.front().size());
  const auto points = static_cast<std::int32_t>(s.rows.size());
  const tavo::BootstrapTerms terms(points);
  for (auto _ : state) {
    std::fill(pooled.begin(), pooled.end(), 0);
    std::fill(incidence.begin(), incidence.end(), 0);
    if (oneWalk) {
      tavo::CurveWalk walk(pooled, incidence, s.settings, terms);
      for (std::int32_t q = 0; q < points; ++q) walk.Add(s.rows[q], q, counts[q], estimates[q]);
      walk.Finish();
    } else {
      for (std::int32_t q = 0; q < points; ++q)
        tavo::EstimateAtSampleCount(s.rows, s.settings, q, pooled, incidence, counts[q],
                                    estimates[q], &terms);
    }
    benchmark::DoNotOptimize(estimates.back().LN);
  }
  const double calls = static_cast<double>(state.iterations()) * points;
  state.counters["per_call"] =
      benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["Sobs"] = counts.back().Sobs;
}

void BM_DriverOneRun(benchmark::State& state) {
  const Survey s = MakeSurvey(static_cast<std::int32_t>(state.range(0)),
                              static_cast<std::int32_t>(state.range(1)));
  RunCurve(state, s, false);
}
BENCHMARK(BM_DriverOneRun)->Args({500, 5000})->Args({50, 5000})->Unit(benchmark::kMillisecond);

void BM_CurveWalkOneRun(benchmark::State& state) {
  const Survey s = MakeSurvey(static_cast<std::int32_t>(state.range(0)),
                              static_cast<std::int32_t>(state.range(1)));
  RunCurve(state, s, true);
}
BENCHMARK(BM_CurveWalkOneRun)
    ->Args({500, 5000})
    ->Args({50, 5000})
    ->Args({50, 225})
    ->Unit(benchmark::kMillisecond);

void BM_DriverOneRunShuffleOnlyPooled(benchmark::State& state) {
  Survey s = MakeSurvey(static_cast<std::int32_t>(state.range(0)),
                        static_cast<std::int32_t>(state.range(1)));
  s.settings.ShufOnlyPooled = true;
  RunCurve(state, s, false);
}
BENCHMARK(BM_DriverOneRunShuffleOnlyPooled)->Args({100, 5000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
