// A whole Run as ecologists make it: 500 samples x 5,000 species with about
// 500,000 individuals, 100 runs, "Retain sample sizes" without replacement,
// every estimator and every fit on, the reports written. Prints the wall
// time of the job, then the time of its parts, each measured again alone on
// the same data: the individuals shuffles, the estimator driver, the fits to
// the mean curve, the statistics besides the fits, and the writing.
//
// Usage: run_job_bench [runs]   (a Release build; the target is 2 s on 2 cores)

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "bench/simulated_survey.h"
#include "core/debug_file.h"
#include "estimators/estimate_at_sample_count.h"
#include "random/null_models.h"
#include "random/random_generator.h"
#include "runs/batch_report.h"
#include "runs/mean_curve_fits.h"
#include "runs/result_tables.h"
#include "runs/run_loop.h"
#include "runs/statistics.h"
#include "tavo/load.h"
#include "tavo/run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Processor time of the whole process (all threads), to tell the job's own
// work from time lost to other load on the machine.
double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

struct Stopwatch {
  Clock::time_point wall = Clock::now();
  double processor = ProcessorSeconds();

  void Print(const char* what) const {
    std::printf("  %-20s %6.2f s wall, %6.2f s processor\n", what, Seconds(wall),
                ProcessorSeconds() - processor);
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 100;
  const fs::path dir =
      fs::temp_directory_path() / ("tavo_run_job_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::current_path(dir);
  tavo::bench::WriteSurvey("survey.prn", tavo::bench::kLargeSurvey);

  tavo::MessageLog log;
  const std::optional<tavo::DataSet> loaded = tavo::LoadDataSet("survey.prn", {}, log);
  if (!loaded) {
    std::fputs(log.Text().c_str(), stderr);
    return 1;
  }
  const tavo::DataSet& G = *loaded;
  tavo::RunSettings requested;  // every estimator and fit on
  requested.ShufInds = true;
  requested.ShuffleOption = tavo::ShuffleMethod::kRetainSampleSizes;
  requested.NoReplace = true;
  requested.Runs = runs;

  auto start = Clock::now();
  const double processorStart = ProcessorSeconds();
  tavo::AccumulationOutput output;
  output.writeFiles = true;
  output.traceFile = tavo::kTraceFileName;
  tavo::AccumulationOutcome outcome = tavo::Accumulate({requested, 0}, tavo::InputOf(G), output);
  if (outcome.status != tavo::AccumulationStatus::kOk) {
    for (const std::string& line : outcome.messages) std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
  }
  const double job = Seconds(start);
  const double jobProcessor = ProcessorSeconds() - processorStart;
  const tavo::RunSettings& settings = outcome.settings;
  std::printf("survey: %d samples x %d species, %d individuals; %d runs\n", G.QdMax, G.SpMax,
              G.TotalInds, runs);
  std::printf("whole job (Accumulate): %.2f s wall, %.2f s processor (all threads)\n", job,
              jobProcessor);

  // The tools of the parts, as the job made its own.
  tavo::RandomGenerator random;
  tavo::DebugFile debug;
  debug.Open(tavo::kTraceFileName, true);
  tavo::RunResults results;
  tavo::RunStatistics stats;
  if (!tavo::AllocateResults(results, stats, runs, G.QdMax, settings.UbiqClasses,
                             settings.FreqClasses, log)) {
    std::fputs(log.Text().c_str(), stderr);
    return 1;
  }
  const tavo::ShuffledTable& lastShuffle = outcome.lastShuffle;

  // The parts, again one by one on the same data and settings.
  Stopwatch watch;
  random.SeedGenerator(0);
  for (int r = 0; r < runs; ++r)
    tavo::ShuffleIndividuals(G, settings, random, G.Matrix, G.SampleSizes, G.QdMax);
  watch.Print("shuffles:");

  tavo::ResetResults(results);
  std::vector<std::int32_t> pooled(G.SpMax), incidence(G.SpMax);
  watch = Stopwatch();
  for (int r = 0; r < runs; ++r) {
    std::fill(pooled.begin(), pooled.end(), 0);
    std::fill(incidence.begin(), incidence.end(), 0);
    for (int q = 0; q < G.QdMax; ++q)
      tavo::EstimateAtSampleCount(lastShuffle.matrix, settings, q, pooled, incidence,
                                  results.Counts[r][q], results.Estimates[r][q]);
  }
  watch.Print("estimator driver:");

  tavo::FinalizeCounts(results, stats);
  watch = Stopwatch();
  tavo::FitMeanCurve(stats.CountMean, stats.Fit, settings, debug);
  watch.Print("fits to the mean:");

  watch = Stopwatch();
  tavo::FinalizeStatistics(results, stats, G, settings, debug);
  watch.Print("statistics and fits:");

  watch = Stopwatch();
  tavo::WriteBatchReport(tavo::BatchReportOf(stats, G, settings, results.R, 0), log);
  watch.Print("writing .out/.sum:");

  debug.Close();
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return 0;
}
