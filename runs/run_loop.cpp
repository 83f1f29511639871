#include "runs/run_loop.h"

#include <cassert>
#include <exception>
#include <numeric>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/write_failure.h"
#include "estimators/estimate_at_sample_count.h"
#include "random/sample_order.h"
#include "random/shuffled_dump.h"
#include "runs/curve_csv.h"
#include "runs/out_file.h"
#include "runs/result_tables.h"
#include "runs/seed_text.h"
#include "runs/statistics.h"

namespace tavo {
namespace {

std::int32_t RunsPerFile(const GlobalRecord& G) { return G.SepOutfiles ? 1 : G.Runs; }
std::int32_t OutputFiles(const GlobalRecord& G) { return G.SepOutfiles ? G.Runs : 1; }

// The pool of one curve walk, carried from point to point: the individuals
// of each species pooled so far, and the pooled samples holding it.
struct PoolBuffers {
  explicit PoolBuffers(std::int32_t species)
      : PooledAbundance(static_cast<std::size_t>(species)),
        Incidence(static_cast<std::size_t>(species)) {}
  void Clear() {
    std::fill(PooledAbundance.begin(), PooledAbundance.end(), 0);
    std::fill(Incidence.begin(), Incidence.end(), 0);
  }
  std::vector<std::int32_t> PooledAbundance;
  std::vector<std::int32_t> Incidence;
};

// The records of one run, one per point of its curve.
struct RunRecords {
  std::vector<CountRecord>& counts;
  std::vector<EstimateRecord>& estimates;
};

RunRecords RecordsOfRun(RunResults& results, std::int32_t r) {
  assert(r >= 0 && static_cast<std::size_t>(r) < results.Counts.size() &&
         static_cast<std::size_t>(r) < results.Estimates.size());
  return {results.Counts[r], results.Estimates[r]};
}

// Point k of a run's curve over its shuffled table.
void EstimatePoint(const Table& shuffled, const RunSettings& settings, std::int32_t k,
                   PoolBuffers& pool, const RunRecords& records) {
  assert(k >= 0 && static_cast<std::size_t>(k) < records.counts.size() &&
         static_cast<std::size_t>(k) < records.estimates.size());
  EstimateAtSampleCount(shuffled, settings, k, pool.PooledAbundance, pool.Incidence,
                        records.counts[k], records.estimates[k]);
}

// The whole curve of a run randomized once, before its walk.
void WalkCurve(const Table& shuffled, const RunSettings& settings, PoolBuffers& pool,
               const RunRecords& records) {
  pool.Clear();
  const auto points = static_cast<std::int32_t>(records.counts.size());
  for (std::int32_t k = 0; k < points; ++k) EstimatePoint(shuffled, settings, k, pool, records);
}

// The run's own copy of the data before the walk: the sample sizes of a
// vector data set, or the table of a matrix data set, each shuffled in
// sample order when asked (under "Shuffle only pooled" the table is
// shuffled at every point of the curve instead).
struct RunData {
  Table table;  // matrix input only
  std::vector<std::int32_t> sizes;
};

// What randomizing reads and draws from: everything on the thread that
// owns the generator, in the order of the draws.
struct Randomizer {
  const GlobalRecord& G;
  RandomGenerator& rng;
  MessageLog& log;
};

RunData PrepareRunData(const Randomizer& z) {
  const GlobalRecord& G = z.G;
  RunData run;
  if (G.IsVectorInput) {
    run.sizes = G.SampleSizes;
    if (G.ShufSamples) ShuffleSampleSizes(z.rng, run.sizes, G.QdMax);
    return run;
  }
  run.table =
      G.ShufSamples && !G.ShufOnlyPooled ? ShuffledSampleOrder(z.rng, G.Matrix, G.QdMax) : G.Matrix;
  run.sizes.resize(static_cast<std::size_t>(G.QdMax));
  for (std::int32_t q = 0; q < G.QdMax; ++q)
    run.sizes[q] = std::accumulate(run.table[q].begin(), run.table[q].end(), std::int32_t{0});
  return run;
}

// Before any shuffle of individuals the data's own figures stand.
ShuffledTable Unshuffled(const GlobalRecord& G) {
  ShuffledTable t;
  t.relAbund = G.RelAbund;
  t.totalInds = std::accumulate(G.SampleSizes.begin(), G.SampleSizes.end(), std::int32_t{0});
  return t;
}

void Replace(ShuffledTable& shuffled, std::optional<ShuffledTable> fresh) {
  if (fresh) shuffled = std::move(*fresh);
}

// Makes shuffled the table of point k of the curve (k + 1 samples pooled).
// The order of the steps is the order of the draws.
void RandomizeForSampleCount(const Randomizer& z, RunData& run, ShuffledTable& shuffled,
                             std::int32_t k) {
  const GlobalRecord& G = z.G;
  const bool reshuffleEveryPoint = G.ShufSamples && G.ShufOnlyPooled;
  if (reshuffleEveryPoint) {
    if (G.ShufInds) {
      run.table = ShuffledSampleOrder(z.rng, run.table, G.QdMax);
      Replace(shuffled, ShuffleIndividuals(G, z.rng, z.log, run.table, run.sizes, k + 1));
    } else {
      // Only the rows pooled so far are read.
      shuffled.matrix = ShuffledSampleOrder(z.rng, run.table, k + 1);
    }
  }
  if (G.ShufInds && !reshuffleEveryPoint) {
    if (G.ShufOnlyPooled)
      Replace(shuffled, ShuffleIndividuals(G, z.rng, z.log, run.table, run.sizes, k + 1));
    else if (k == 0)
      Replace(shuffled, ShuffleIndividuals(G, z.rng, z.log, run.table, run.sizes, G.QdMax));
  }
  // With all three options on, this replaces at k = 0 what the reshuffle
  // made: the first point sees the sample-shuffled table as it is.
  if ((!G.ShufInds || reshuffleEveryPoint) && k == 0) shuffled.matrix = run.table;
}

void ReportProgress(const RunObserver& observer, std::int32_t position) {
  if (observer.progress_position) observer.progress_position(position);
}

bool StopRequested(const RunObserver& observer, std::int32_t r) {
  return r > 0 && observer.stop_requested && observer.stop_requested();
}

// Under "Shuffle only pooled" the table is randomized again at every point of
// the curve, so randomizing and walking interleave point by point, on this
// thread.
bool RunsPointByPoint(Session& s, const Randomizer& z, ShuffledTable& shuffled, std::int32_t runs,
                      const RunObserver& observer) {
  PoolBuffers pool(s.G.SpMax);
  for (std::int32_t r = 0; r < runs; ++r) {
    if (StopRequested(observer, r)) return false;
    LogPrintf(s.log, "Run == %d.\n", r);
    pool.Clear();
    RunData run = PrepareRunData(z);
    const RunRecords records = RecordsOfRun(s.results, r);
    for (std::int32_t k = 0; k < s.G.QdMax; ++k) {
      RandomizeForSampleCount(z, run, shuffled, k);
      EstimatePoint(shuffled.matrix, s.G, k, pool, records);
    }
    ReportProgress(observer, r + 1);
  }
  return true;
}

// The walking thread of RunsOverlapped and everything it owns.
//
// Threading contract. The thread that calls the run loop owns the
// generator, the log, the observer and the randomizing buffers (the run's
// data and the shuffled table being made); it alone draws, in order. The
// walking thread owns, while a walk is under way, the table it walks
// (table_), its pool (pool_) and the records of that run, one row of the
// result tables that no one else touches during the loop; it reads the
// settings, which do not change while the runs are made. The two meet only
// in Finish: once the walk is joined, the table, the pool and the records
// are the caller's again, and only then is the next table swapped in. A
// failure on the walking thread is carried over and rethrown by Finish.
class CurveWalker {
 public:
  CurveWalker(const RunSettings& settings, std::int32_t species)
      : settings_(settings), pool_(species) {}
  CurveWalker(const CurveWalker&) = delete;
  CurveWalker& operator=(const CurveWalker&) = delete;
  ~CurveWalker() { Join(); }

  // Waits for the walk under way, if any; rethrows its failure.
  void Finish() {
    Join();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

  // Swaps table with the walker's own (the previous walk's comes back) and
  // walks it into records on the walking thread. Call Finish first.
  void Start(Table& table, const RunRecords& records) {
    std::swap(table_, table);
    auto walk = [this, records] {
      try {
        WalkCurve(table_, settings_, pool_, records);
      } catch (...) {
        failure_ = std::current_exception();
      }
    };
    try {
      thread_ = std::jthread(walk);
    } catch (const std::system_error&) {
      walk();  // no second thread to be had: walk here
    }
  }

  // Hands the last walked table back (after Finish).
  void TakeTable(Table& table) { std::swap(table_, table); }

 private:
  void Join() {
    if (thread_.joinable()) thread_.join();
  }

  const RunSettings& settings_;
  PoolBuffers pool_;
  Table table_;
  std::exception_ptr failure_;
  std::jthread thread_;
};

// Otherwise a run is randomized once, before its walk. The randomizing
// stays on this thread, drawing from the one generator in order, but the
// walk of run r only reads run r's table: it goes to the walking thread
// while run r + 1 is randomized here. The log and the progress stay here.
bool RunsOverlapped(Session& s, const Randomizer& z, ShuffledTable& shuffled, std::int32_t runs,
                    const RunObserver& observer) {
  CurveWalker walker(s.G, s.G.SpMax);
  for (std::int32_t r = 0; r < runs; ++r) {
    // Asked while run r - 1 is walked: that run ends, and nothing after it.
    if (StopRequested(observer, r)) {
      walker.Finish();
      ReportProgress(observer, r);
      return false;
    }
    LogPrintf(s.log, "Run == %d.\n", r);
    RunData run = PrepareRunData(z);
    RandomizeForSampleCount(z, run, shuffled, 0);
    walker.Finish();
    if (r > 0) ReportProgress(observer, r);
    walker.Start(shuffled.matrix, RecordsOfRun(s.results, r));
  }
  walker.Finish();
  ReportProgress(observer, runs);
  walker.TakeTable(shuffled.matrix);  // the last run's table
  return true;
}

}  // namespace

bool RunLoop(Session& s, std::int32_t runs, const RunObserver& observer) {
  const GlobalRecord& G = s.G;
  const Randomizer z{G, s.random, s.log};
  ShuffledTable shuffled = Unshuffled(G);
  if (observer.progress_range) observer.progress_range(runs);
  const bool completed = G.ShufOnlyPooled ? RunsPointByPoint(s, z, shuffled, runs, observer)
                                          : RunsOverlapped(s, z, shuffled, runs, observer);
  if (!completed) return false;
  if (G.SaveOtherFiles)
    WriteShuffledDump(s.log, "shuf.prn", shuffled.matrix, G.QdMax, G.SpMax, shuffled.relAbund);
  s.lastShuffle = std::move(shuffled);
  return true;
}

bool RunBatch(Session& s, const RunObserver& observer) {
  s.random.SeedGenerator(s.G.Seed);
  if (!RunLoop(s, RunsPerFile(s.G), observer)) return false;
  FinalizeCounts(s.results, s.stats);
  FinalizeStatistics(s.results, s.stats, s.G, s.debug);
  return true;
}

namespace {

// The checks before anything is computed; each failure logs its reason.
bool PrepareRun(Session& s, const ActionsPageValues& actions, const AdvancedPageValues& advanced,
                const ConfirmCallback& confirm) {
  if (s.loadState < kLoaded) {
    LogPrintf(s.log, "Can't run. Must load input data before running. Aborting.\n");
    return false;
  }
  if (!ValidateSettings(s.G, actions, advanced, s.log, confirm)) return false;
  const std::optional<std::uint32_t> seed = ReadSeedText(actions.SeedText, s.log);
  if (!seed) return false;
  s.G.Seed = *seed;
  return AllocateResults(s.results, s.stats, RunsPerFile(s.G), s.G.QdMax, s.G.UbiqClasses,
                         s.G.FreqClasses, s.log);
}

}  // namespace

RunOutcome StartRun(Session& s, const ActionsPageValues& actions,
                    const AdvancedPageValues& advanced, const RunObserver& observer,
                    const ConfirmCallback& confirm) {
  RunOutcome outcome;
  if (!PrepareRun(s, actions, advanced, confirm)) return outcome;
  GlobalRecord& G = s.G;
  for (std::int32_t f = 0; f < OutputFiles(G); ++f) {
    LogPrintf(s.log, "Starting run %d.\n", f);
    if (G.SepOutfiles) ResetResults(s.results);
    if (!RunBatch(s, observer)) {
      s.loadState = kLoaded;
      LogPrintf(s.log, "Run stopped: %s and its summary were not written.\n",
                ReportFileName(G.OutputName, f, ".out").c_str());
      return outcome;
    }
    ReportDebugFileFailure(s.debug, s.log);
    if (!WriteOutFile(s.stats, G, s.results.R, f, s.log)) return outcome;
    if (G.CurveCsv && !WriteCurveCsv(s.results, G, f, s.log)) return outcome;
    if (observer.batch_written) observer.batch_written(f);
    G.Seed = s.random.GeneratorState();
    outcome.nextSeed = G.Seed;
  }
  s.loadState = kRun;
  LogPrintf(s.log, "Run using infile %s complete.\n\n", G.InputPath.c_str());
  outcome.ok = true;
  return outcome;
}

}  // namespace tavo
