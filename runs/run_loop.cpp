#include "runs/run_loop.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <span>
#include <vector>

#include "estimators/estimate_at_sample_count.h"
#include "random/null_models.h"
#include "random/sample_order.h"
#include "random/shuffled_dump.h"
#include "runs/curve_csv.h"
#include "runs/out_file.h"
#include "runs/result_tables.h"
#include "runs/run_pipeline.h"
#include "runs/seed_text.h"
#include "runs/statistics.h"

namespace tavo {
namespace {

std::int32_t RunsPerFile(const GlobalRecord& G) { return G.SepOutfiles ? 1 : G.Runs; }
std::int32_t OutputFiles(const GlobalRecord& G) { return G.SepOutfiles ? G.Runs : 1; }

// The pool of the curve a walk is at: the abundance and the incidence of
// every species in the samples pooled so far.
struct WalkBuffers {
  explicit WalkBuffers(std::int32_t species)
      : PooledAbundance(static_cast<std::size_t>(species)),
        Incidence(static_cast<std::size_t>(species)) {}
  void Clear() {
    std::fill(PooledAbundance.begin(), PooledAbundance.end(), 0);
    std::fill(Incidence.begin(), Incidence.end(), 0);
  }

  std::vector<std::int32_t> PooledAbundance;
  std::vector<std::int32_t> Incidence;
};

// Point k of run r's curve over a shuffled table, into the run's records.
void EstimateInto(RunResults& results, std::int32_t r, std::int32_t k, const Table& shuffled,
                  const RunSettings& settings, WalkBuffers& b, const BootstrapTerms& terms) {
  assert(r >= 0 && r < static_cast<std::int32_t>(results.Counts.size()));
  assert(k >= 0 && k < static_cast<std::int32_t>(results.Counts[r].size()));
  EstimateAtSampleCount(shuffled, settings, k, b.PooledAbundance, b.Incidence, results.Counts[r][k],
                        results.Estimates[r][k], &terms);
}

// The working arrays of one run loop, allocated once and reused run by run.
struct RunWork {
  explicit RunWork(const GlobalRecord& G)
      : walk(G.SpMax),
        table(static_cast<std::size_t>(G.QdMax),
              std::vector<std::int32_t>(static_cast<std::size_t>(G.SpMax))),
        sizes(static_cast<std::size_t>(G.QdMax)),
        bootstrapTerms(G.QdMax) {}

  WalkBuffers walk;  // the walk made point by point on the job's thread
  Table table;
  std::vector<std::int32_t> sizes;
  BootstrapTerms bootstrapTerms;
  SampleOrderScratch sampleOrder;
};

// The run's copy of the data before the walk: the sample sizes of a vector
// data set, or the table of a matrix data set, each shuffled in sample order
// when asked (under "Shuffle only pooled" the table is shuffled at every
// point of the curve instead). Without sample-order shuffling nothing
// changes the copy, so the first run's copy serves every run.
void PrepareRunData(Session& s, RunWork& w, std::int32_t r) {
  GlobalRecord& G = s.G;
  if (r > 0 && !G.ShufSamples) return;
  if (G.IsVectorInput) {
    w.sizes = G.SampleSizes;
    if (G.ShufSamples) ShuffleSampleSizes(s.random, w.sizes, G.QdMax, w.sampleOrder);
    return;
  }
  w.table = G.Matrix;
  if (G.ShufSamples && !G.ShufOnlyPooled)
    ShuffleSampleOrder(s.random, w.table, w.table, G.QdMax, w.sampleOrder);
  for (std::int32_t q = 0; q < G.QdMax; ++q)
    w.sizes[q] = std::accumulate(w.table[q].begin(), w.table[q].end(), std::int32_t{0});
}

// Fills ShufMatrix for the point k of the curve (k + 1 samples pooled). The
// order of the steps is the order of the draws.
void RandomizeForSampleCount(Session& s, RunWork& w, std::int32_t k) {
  GlobalRecord& G = s.G;
  const bool reshuffleEveryPoint = G.ShufSamples && G.ShufOnlyPooled;
  if (reshuffleEveryPoint) {
    if (G.ShufInds) {
      ShuffleSampleOrder(s.random, w.table, w.table, G.QdMax, w.sampleOrder);
      ShuffleIndividuals(G, s.random, s.log, w.table, w.sizes, k + 1);
    } else {
      ShuffleSampleOrder(s.random, G.ShufMatrix, w.table, k + 1, w.sampleOrder);
    }
  }
  if (G.ShufInds && !reshuffleEveryPoint) {
    if (G.ShufOnlyPooled)
      ShuffleIndividuals(G, s.random, s.log, w.table, w.sizes, k + 1);
    else if (k == 0)
      ShuffleIndividuals(G, s.random, s.log, w.table, w.sizes, G.QdMax);
  }
  // With all three options on, this replaces at k = 0 what the reshuffle
  // made: the first point sees the sample-shuffled table as it is.
  if ((!G.ShufInds || reshuffleEveryPoint) && k == 0) G.ShufMatrix = w.table;
}

}  // namespace

namespace {

void ReportProgress(const RunObserver& observer, std::int32_t position) {
  if (observer.progress_position) observer.progress_position(position);
}

// Under "Shuffle only pooled" the table is randomized again at every point of
// the curve, so randomizing and walking interleave point by point.
void RunsPointByPoint(Session& s, RunWork& w, std::int32_t runs, const RunObserver& observer) {
  GlobalRecord& G = s.G;
  for (std::int32_t r = 0; r < runs; ++r) {
    LogPrintf(s.log, "Run == %d.\n", r);
    w.walk.Clear();
    PrepareRunData(s, w, r);
    for (std::int32_t k = 0; k < G.QdMax; ++k) {
      RandomizeForSampleCount(s, w, k);
      EstimateInto(s.results, r, k, G.ShufMatrix, G, w.walk, w.bootstrapTerms);
    }
    ReportProgress(observer, r + 1);
  }
}

// The buffers of the pipelined runs, made once per run loop: per slot a
// table that holds one drawn run, per helper the pool of the curve it
// walks, and the settings the walks read (a copy, so that the helpers read
// nothing of G while this thread writes the next run into it).
struct PipelineWork {
  PipelineWork(const GlobalRecord& G, std::int32_t slots, std::int32_t walkers)
      : settings(G),
        tables(static_cast<std::size_t>(slots),
               Table(static_cast<std::size_t>(G.QdMax),
                     std::vector<std::int32_t>(static_cast<std::size_t>(G.SpMax)))),
        walks(static_cast<std::size_t>(walkers), WalkBuffers(G.SpMax)) {}

  const RunSettings settings;
  std::vector<Table> tables;
  std::vector<WalkBuffers> walks;
};

// Otherwise a run is randomized once, before its walk. The randomizing stays
// on this thread, drawing from the one generator in order, but the walk of
// run r only reads run r's table: the helpers walk the runs drawn while the
// next ones are drawn here (run_pipeline.h has the threading contract). The
// log and the progress stay on this thread.
void RunsPipelined(Session& s, RunWork& w, WorkerPool& pool, std::int32_t runs,
                   const RunObserver& observer) {
  GlobalRecord& G = s.G;
  PipelineWork p(G, PipelineSlots(pool), std::max<std::int32_t>(pool.Helpers(), 1));
  RunPipelineSteps steps;
  steps.draw = [&](std::int32_t r, std::int32_t slot) {
    LogPrintf(s.log, "Run == %d.\n", r);
    PrepareRunData(s, w, r);
    RandomizeForSampleCount(s, w, 0);
    std::swap(G.ShufMatrix, p.tables[slot]);
  };
  const std::int32_t points = G.QdMax;
  steps.walk = [&, points](std::int32_t r, std::int32_t slot, std::int32_t helper) {
    WalkBuffers& b = p.walks[helper];
    b.Clear();
    for (std::int32_t k = 0; k < points; ++k)
      EstimateInto(s.results, r, k, p.tables[slot], p.settings, b, w.bootstrapTerms);
  };
  steps.progress = [&](std::int32_t done) { ReportProgress(observer, done); };
  RunPipeline(pool, runs, steps);
  // G keeps the last run's table.
  if (runs > 0) std::swap(G.ShufMatrix, p.tables[(runs - 1) % PipelineSlots(pool)]);
}

}  // namespace

void RunLoop(Session& s, WorkerPool& pool, std::int32_t runs, const RunObserver& observer) {
  GlobalRecord& G = s.G;
  RunWork w(G);
  G.ShufRelAbund = G.RelAbund;
  G.ShufTotalInds = std::accumulate(G.SampleSizes.begin(), G.SampleSizes.end(), std::int32_t{0});
  if (observer.progress_range) observer.progress_range(runs);
  if (G.ShufOnlyPooled)
    RunsPointByPoint(s, w, runs, observer);
  else
    RunsPipelined(s, w, pool, runs, observer);
  if (G.SaveOtherFiles)
    WriteShuffledDump(s.log, "shuf.prn", G.ShufMatrix, G.QdMax, G.SpMax, G.ShufRelAbund);
}

void RunBatch(Session& s, WorkerPool& pool, const RunObserver& observer) {
  s.random.SeedGenerator(s.G.Seed);
  RunLoop(s, pool, RunsPerFile(s.G), observer);
  FinalizeCounts(s.results, s.stats);
  FinalizeStatistics(s.results, s.stats, s.G, s.debug, &pool);
}

namespace {

// The checks before anything is computed; each failure logs its reason.
bool PrepareRun(Session& s, ActionsPageValues& actions, const AdvancedPageValues& advanced,
                const ConfirmCallback& confirm) {
  if (s.loadState < kLoaded) {
    LogPrintf(s.log, "Can't run. Must load input data before running. Aborting.\n");
    return false;
  }
  if (!ValidateSettings(s.G, actions, advanced, s.log, confirm)) return false;
  const std::optional<std::uint32_t> seed = ParseSeedText(actions.SeedText);
  if (!seed) {
    LogPrintf(s.log, "Error: Random Seed must be a whole number from 0 to 4294967295.\n");
    return false;
  }
  s.G.Seed = *seed;
  return AllocateResults(s.results, s.stats, RunsPerFile(s.G), s.G.QdMax, s.G.UbiqClasses,
                         s.G.FreqClasses, s.log);
}

}  // namespace

bool StartRun(Session& s, ActionsPageValues& actions, const AdvancedPageValues& advanced,
              const RunObserver& observer, const ConfirmCallback& confirm) {
  if (!PrepareRun(s, actions, advanced, confirm)) return false;
  GlobalRecord& G = s.G;
  WorkerPool pool(s.threads);
  for (std::int32_t f = 0; f < OutputFiles(G); ++f) {
    LogPrintf(s.log, "Starting run %d.\n", f);
    if (G.SepOutfiles) ResetResults(s.results);
    RunBatch(s, pool, observer);
    if (!WriteOutFile(s.stats, G, s.results.R, f, s.log)) return false;
    if (G.CurveCsv && !WriteCurveCsv(s.results, G, f, s.log)) return false;
    if (observer.batch_written) observer.batch_written(f);
    G.Seed = s.random.GeneratorState();
    actions.SeedText = SeedText(G.Seed);
  }
  s.loadState = kRun;
  LogPrintf(s.log, "Run using infile %s complete.\n\n", G.InputPath.c_str());
  return true;
}

}  // namespace tavo
