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
#include "estimators/estimate_at_sample_count.h"
#include "random/null_models.h"
#include "runs/batch_report.h"
#include "runs/mean_curve_fits.h"
#include "runs/result_tables.h"
#include "runs/run_loop.h"
#include "runs/session.h"
#include "runs/statistics.h"
#include "wording/run_request.h"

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

  tavo::Session session;
  if (!session.Load("survey.prn")) {
    std::fputs(session.log.Text().c_str(), stderr);
    return 1;
  }
  tavo::RunSettings requested;  // every estimator and fit on
  requested.ShufInds = true;
  requested.ShuffleOption = tavo::ShuffleMethod::kRetainSampleSizes;
  requested.NoReplace = true;
  requested.Runs = runs;

  auto start = Clock::now();
  const double processorStart = ProcessorSeconds();
  if (!tavo::StartRun(session, requested, "0").ok) {
    std::fputs(session.log.Text().c_str(), stderr);
    return 1;
  }
  const double job = Seconds(start);
  const double jobProcessor = ProcessorSeconds() - processorStart;
  const tavo::DataSet& G = session.Data();
  const tavo::RunSettings& settings = session.settings;
  std::printf("survey: %d samples x %d species, %d individuals; %d runs\n", G.QdMax, G.SpMax,
              G.TotalInds, runs);
  std::printf("whole job (StartRun): %.2f s wall, %.2f s processor (all threads)\n", job,
              jobProcessor);

  // The parts, again one by one on the same data and settings.
  Stopwatch watch;
  session.random.SeedGenerator(0);
  for (int r = 0; r < runs; ++r)
    tavo::ShuffleIndividuals(G, settings, session.random, G.Matrix, G.SampleSizes, G.QdMax);
  watch.Print("shuffles:");

  tavo::ResetResults(session.results);
  std::vector<std::int32_t> pooled(G.SpMax), incidence(G.SpMax);
  watch = Stopwatch();
  for (int r = 0; r < runs; ++r) {
    std::fill(pooled.begin(), pooled.end(), 0);
    std::fill(incidence.begin(), incidence.end(), 0);
    for (int q = 0; q < G.QdMax; ++q)
      tavo::EstimateAtSampleCount(session.lastShuffle.matrix, settings, q, pooled, incidence,
                                  session.results.Counts[r][q], session.results.Estimates[r][q]);
  }
  watch.Print("estimator driver:");

  tavo::FinalizeCounts(session.results, session.stats);
  watch = Stopwatch();
  tavo::FitMeanCurve(session.stats.CountMean, session.stats.Fit, settings, session.debug);
  watch.Print("fits to the mean:");

  watch = Stopwatch();
  tavo::FinalizeStatistics(session.results, session.stats, G, settings, session.debug);
  watch.Print("statistics and fits:");

  watch = Stopwatch();
  tavo::WriteBatchReport(tavo::BatchReportOf(session.stats, G, settings, session.results.R, 0),
                         session.log);
  watch.Print("writing .out/.sum:");

  session.Clear();
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return 0;
}
