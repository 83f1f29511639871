#include "runs/run_loop.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "core/write_failure.h"
#include "estimators/curve_walk.h"
#include "estimators/estimate_at_sample_count.h"
#include "random/null_models.h"
#include "random/sample_order.h"
#include "random/shuffled_dump.h"
#include "runs/curve_csv.h"
#include "runs/out_file.h"
#include "runs/result_tables.h"
#include "runs/shuffle_log.h"
#include "runs/statistics.h"
#include "threads/pipeline.h"

namespace tavo {
namespace {

std::int32_t RunsPerFile(const RunSettings& settings) {
  return settings.SepOutfiles ? 1 : settings.Runs;
}
std::int32_t OutputFiles(const RunSettings& settings) {
  return settings.SepOutfiles ? settings.Runs : 1;
}

// A batch's settings: the Run's, with the seed the batch started from (the
// ".out" header prints it).
RunSettings WithSeed(RunSettings settings, std::uint32_t seed) {
  settings.Seed = seed;
  return settings;
}

// One Run's inputs, tools and tables, as its steps share them.
struct Job {
  const DataSet& data;
  const RunSettings& settings;
  const RunTools& tools;
  const RunTables& tables;
};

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
  std::pmr::vector<CountRecord>& counts;
  std::pmr::vector<EstimateRecord>& estimates;
};

RunRecords RecordsOfRun(RunResults& results, std::int32_t r) {
  assert(r >= 0 && static_cast<std::size_t>(r) < results.Counts.size() &&
         static_cast<std::size_t>(r) < results.Estimates.size());
  return {results.Counts[r], results.Estimates[r]};
}

// What every walk of a job reads and no walk changes: the settings and the
// job's table of bootstrap terms, computed once.
struct WalkInputs {
  const RunSettings& settings;
  const BootstrapTerms& bootstrapTerms;
};

// Point k of a run's curve over its shuffled table.
void EstimatePoint(const Table& shuffled, const WalkInputs& in, std::int32_t k, PoolBuffers& pool,
                   const RunRecords& records) {
  assert(k >= 0 && static_cast<std::size_t>(k) < records.counts.size() &&
         static_cast<std::size_t>(k) < records.estimates.size());
  EstimateAtSampleCount(shuffled, in.settings, k, pool.PooledAbundance, pool.Incidence,
                        records.counts[k], records.estimates[k], &in.bootstrapTerms);
}

// Whether every row of the table holds an entry for every species.
bool RowsCoverSpecies(const Table& table, std::int32_t rows, std::size_t species) {
  for (std::int32_t k = 0; k < rows; ++k)
    if (table[static_cast<std::size_t>(k)].size() < species) return false;
  return true;
}

// The whole curve of a run randomized once, before its walk: one pass over
// the species per point where CurveWalk can (the same records), the plain
// driver's passes otherwise.
void WalkCurve(const Table& shuffled, const WalkInputs& in, PoolBuffers& pool,
               const RunRecords& records) {
  pool.Clear();
  const auto points = static_cast<std::int32_t>(records.counts.size());
  assert(static_cast<std::size_t>(points) <= shuffled.size());
  if (!CurveWalk::Handles(in.settings) ||
      !RowsCoverSpecies(shuffled, points, pool.PooledAbundance.size())) {
    for (std::int32_t k = 0; k < points; ++k) EstimatePoint(shuffled, in, k, pool, records);
    return;
  }
  CurveWalk walk(pool.PooledAbundance, pool.Incidence, in.settings, in.bootstrapTerms);
  for (std::int32_t k = 0; k < points; ++k)
    walk.Add(shuffled[static_cast<std::size_t>(k)], k, records.counts[k], records.estimates[k]);
  walk.Finish();
}

// The run's own copy of the data before the walk: the sample sizes of a
// vector data set, or the table of a matrix data set, each shuffled in
// sample order when asked (under "Shuffle only pooled" the table is
// shuffled at every point of the curve instead). The run loop keeps one for
// all its runs, with the sample-order shuffles' scratch, so that a run
// allocates nothing once the arrays have grown.
struct RunData {
  explicit RunData(const DataSet& data)
      : table(static_cast<std::size_t>(data.QdMax),
              std::vector<std::int32_t>(static_cast<std::size_t>(data.SpMax))),
        sizes(static_cast<std::size_t>(data.QdMax)) {}

  Table table;
  std::vector<std::int32_t> sizes;
  SampleOrderScratch sampleOrder;
  ShuffleWorkspace shuffleWork;
};

// What randomizing reads and draws from: everything on the thread that
// owns the generator, in the order of the draws.
struct Randomizer {
  const DataSet& data;
  const RunSettings& settings;
  RandomGenerator& rng;
};

// Without sample-order shuffling nothing changes the copy, so the first
// run's copy serves every run.
void PrepareRunData(const Randomizer& z, RunData& run, std::int32_t r) {
  const DataSet& data = z.data;
  const RunSettings& settings = z.settings;
  if (r > 0 && !settings.ShufSamples) return;
  if (data.IsVectorInput) {
    run.sizes = data.SampleSizes;
    if (settings.ShufSamples) ShuffleSampleSizes(z.rng, run.sizes, data.QdMax, run.sampleOrder);
    return;
  }
  run.table = data.Matrix;
  if (settings.ShufSamples && !settings.ShufOnlyPooled)
    run.table = ShuffledSampleOrder(z.rng, std::move(run.table), data.QdMax, run.sampleOrder);
  for (std::int32_t q = 0; q < data.QdMax; ++q)
    run.sizes[q] = std::accumulate(run.table[q].begin(), run.table[q].end(), std::int32_t{0});
}

// Before any shuffle of individuals the data's own figures stand.
ShuffledTable Unshuffled(const DataSet& data) {
  ShuffledTable t;
  t.relAbund = data.RelAbund;
  t.totalInds = std::accumulate(data.SampleSizes.begin(), data.SampleSizes.end(), std::int32_t{0});
  return t;
}

// A shuffle of the run loop always fits: the run's data cover every sample,
// and validation lets no Run shuffle individuals without a null model.
ShuffledTable MadeTable(ShuffleOutcome outcome) {
  ShuffledTable* table = std::get_if<ShuffledTable>(&outcome);
  if (table == nullptr) throw std::logic_error("a shuffle of the run loop was refused");
  return std::move(*table);
}

// The shuffle of individuals into the storage of the last one.
void ShuffleIndividualsInto(const Randomizer& z, RunData& run, ShuffledTable& shuffled,
                            std::int32_t nq) {
  shuffled = MadeTable(ShuffleIndividuals(z.data, z.settings, z.rng, run.table, run.sizes, nq,
                                          std::move(shuffled), &run.shuffleWork));
}

// Makes shuffled the table of point k of the curve (k + 1 samples pooled).
// The order of the steps is the order of the draws. Whether it shuffled
// individuals (shuffled then carries the shuffle's report).
bool RandomizeForSampleCount(const Randomizer& z, RunData& run, ShuffledTable& shuffled,
                             std::int32_t k) {
  const DataSet& data = z.data;
  const RunSettings& settings = z.settings;
  const bool reshuffleEveryPoint = settings.ShufSamples && settings.ShufOnlyPooled;
  bool shuffledIndividuals = false;
  if (reshuffleEveryPoint) {
    if (settings.ShufInds) {
      run.table = ShuffledSampleOrder(z.rng, std::move(run.table), data.QdMax, run.sampleOrder);
      ShuffleIndividualsInto(z, run, shuffled, k + 1);
      shuffledIndividuals = true;
    } else {
      // Only the rows pooled so far are read.
      shuffled.matrix =
          ShuffledSampleOrder(z.rng, run.table, k + 1, run.sampleOrder, std::move(shuffled.matrix));
    }
  }
  if (settings.ShufInds && !reshuffleEveryPoint && (settings.ShufOnlyPooled || k == 0)) {
    ShuffleIndividualsInto(z, run, shuffled, settings.ShufOnlyPooled ? k + 1 : data.QdMax);
    shuffledIndividuals = true;
  }
  // With all three options on, this replaces at k = 0 what the reshuffle
  // made: the first point sees the sample-shuffled table as it is.
  if ((!settings.ShufInds || reshuffleEveryPoint) && k == 0) shuffled.matrix = run.table;
  return shuffledIndividuals;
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
bool RunsPointByPoint(const Job& j, const Randomizer& z, const WalkInputs& in, RunData& run,
                      ShuffledTable& shuffled, std::int32_t runs, const RunObserver& observer) {
  PoolBuffers pool(j.data.SpMax);
  for (std::int32_t r = 0; r < runs; ++r) {
    if (StopRequested(observer, r)) return false;
    LogPrintf(j.tools.log, "Run == %d.\n", r);
    pool.Clear();
    PrepareRunData(z, run, r);
    const RunRecords records = RecordsOfRun(j.tables.results, r);
    for (std::int32_t k = 0; k < j.data.QdMax; ++k) {
      if (RandomizeForSampleCount(z, run, shuffled, k))
        LogShuffle(j.settings, shuffled, j.tools.log);
      EstimatePoint(shuffled.matrix, in, k, pool, records);
    }
    ReportProgress(observer, r + 1);
  }
  return true;
}

// One slot of the pipeline: what the draw of a run leaves for its walk.
// When the run's shuffle of individuals makes a known number of draws, the
// draw only copies the generator where the shuffle begins and skips those
// draws; the walk makes the shuffle with the copy, the same draws in the
// same order, so the same table (null_models.h, DrawsOfShuffle); the walk
// checks that the shuffle drew just the draws skipped. What the run has to
// tell stays in the slot as values (its number, its shuffle's report) until
// the job's thread words it, in run order.
struct RunSlot {
  std::int32_t run = -1;
  ShuffledTable table;  // the run's table (the matrix only, unless shuffled in the walk)
  bool shuffleInWalk = false;
  bool shuffled = false;            // table carries the report of the run's shuffle
  std::vector<std::int32_t> sizes;  // shuffled in the walk: the run's sample sizes,
  RandomGenerator rng;              // the generator where its shuffle begins
  std::int64_t draws = 0;           // and the draws skipped for it
};

// What each thread of the pool walks with: the pool of species of the curve
// and the storage of a shuffle.
struct WalkerBuffers {
  explicit WalkerBuffers(std::int32_t species) : pool(species) {}
  PoolBuffers pool;
  ShuffleWorkspace shuffleWork;
};

// The walking side of RunsOverlapped and everything it owns: the slots of
// the pipeline and the buffers of each thread of the pool.
//
// Threading contract (beside threads/pipeline.h's and worker_pool.h's). The
// job's thread, which calls the run loop, owns the generator, the log, the
// observer and the randomizing buffers (the run's data and the shuffled
// table being made); it alone draws from the generator, in order. A thread
// owns, while it walks run r, run r's slot, its own buffers and the records
// of run r, one row of the result tables that no one else touches during
// the loop; it reads the data set, the settings and the job's bootstrap
// terms, which do not change while the runs are made. The two meet only
// when a slot changes hands: the job's thread fills a slot once the slot's
// last walk has ended, after wording what that run left in it (Hand swaps
// the freshly drawn table in and gets that walk's table back, so that its
// storage is drawn into again). A failure of a walk ends the batch and is
// thrown on the job's thread after every walk begun has ended.
class CurveWalkers {
 public:
  CurveWalkers(const DataSet& data, const RunSettings& settings, const WalkInputs& in,
               std::int32_t slots, std::int32_t threads)
      : data_(data), settings_(settings), in_(in), slots_(static_cast<std::size_t>(slots)) {
    buffers_.reserve(static_cast<std::size_t>(threads));
    for (std::int32_t t = 0; t < threads; ++t) buffers_.emplace_back(data.SpMax);
  }

  // Job's thread: slot now holds run r, with nothing to tell yet.
  void Begin(std::int32_t r, std::int32_t slot) {
    RunSlot& s = slots_[slot];
    s.run = r;
    s.shuffleInWalk = false;
    s.shuffled = false;
  }
  // Job's thread: run r's table into slot (the slot's previous one comes
  // back), with the report of the shuffle that made it, if one did.
  void Hand(ShuffledTable& shuffled, bool shuffledIndividuals, std::int32_t slot) {
    RunSlot& s = slots_[slot];
    std::swap(s.table.matrix, shuffled.matrix);
    s.shuffled = shuffledIndividuals;
    if (!shuffledIndividuals) return;
    std::swap(s.table.report, shuffled.report);
    s.table.totalInds = shuffled.totalInds;
  }
  // Job's thread: the run of slot is shuffled in its walk, from these sizes
  // with a copy of rng as it stands, which then skips the shuffle's draws.
  void HandDraws(const std::vector<std::int32_t>& sizes, RandomGenerator& rng, std::int64_t draws,
                 std::int32_t slot) {
    RunSlot& s = slots_[slot];
    s.shuffleInWalk = true;
    s.sizes = sizes;
    s.rng = rng;
    s.draws = draws;
    rng.Skip(draws);
  }

  // A thread of the pool: shuffles the run of slot if it was left to the
  // walk, then walks its table into records.
  void Walk(std::int32_t slot, std::int32_t thread, const RunRecords& records) {
    RunSlot& s = slots_[slot];
    WalkerBuffers& b = buffers_[thread];
    if (s.shuffleInWalk) {
      static const Table kNotRead;  // read only when shuffling only pooled samples
      s.table = MadeTable(ShuffleIndividuals(data_, settings_, s.rng, kNotRead, s.sizes,
                                             data_.QdMax, std::move(s.table), &b.shuffleWork));
      // Otherwise the job's generator went on from the wrong place.
      if (s.table.draws != s.draws)
        throw std::logic_error("a shuffle left to the walk drew other than the draws skipped");
      s.shuffled = true;
    }
    WalkCurve(s.table.matrix, in_, b.pool, records);
  }

  // Job's thread, once the walk of the run in slot has ended (or will not
  // be made): what the run has to tell, into log.
  void Tell(std::int32_t slot, MessageLog& log) const {
    const RunSlot& s = slots_[slot];
    LogPrintf(log, "Run == %d.\n", s.run);
    if (s.shuffled) LogShuffle(settings_, s.table, log);
  }

  // Job's thread, after the last walk: the table of slot back into shuffled
  // (whole, when the walk made it).
  void TakeTable(ShuffledTable& shuffled, std::int32_t slot) {
    RunSlot& s = slots_[slot];
    if (s.shuffleInWalk)
      std::swap(s.table, shuffled);
    else
      std::swap(s.table.matrix, shuffled.matrix);
  }

 private:
  const DataSet& data_;
  const RunSettings& settings_;
  const WalkInputs& in_;
  std::vector<RunSlot> slots_;
  std::vector<WalkerBuffers> buffers_;
};

// Otherwise a run is randomized once, before its walk. The draws stay on
// this thread, from the one generator in order, but the walk of run r only
// reads run r's slot: the pool's threads walk the runs drawn while the next
// ones are drawn here (and shuffle them first, where the shuffle's draws
// are known ahead). The progress stays here. Each run is worded into the
// log from here, in run order: when its slot is drawn into again (its walk,
// and every walk before, has then ended), and the last ones after the
// last walk.
bool RunsOverlapped(const Job& j, const WalkInputs& in, RunData& run, ShuffledTable& shuffled,
                    WorkerPool& pool, std::int32_t runs, const RunObserver& observer) {
  const DataSet& data = j.data;
  const RunSettings& settings = j.settings;
  RandomGenerator& random = j.tools.random;
  const std::int32_t slots = PipelineSlots(pool);
  CurveWalkers walkers(data, settings, in, slots, pool.Threads());
  std::int32_t drawing = -1;  // the run whose draw began last
  std::int32_t told = 0;      // the runs worded into the log
  const auto tellUpTo = [&](std::int32_t end) {
    for (; told < end; ++told) walkers.Tell(told % slots, j.tools.log);
  };
  RunPipelineSteps steps;
  steps.draw = [&](std::int32_t r, std::int32_t slot) {
    tellUpTo(r - slots + 1);
    drawing = r;
    walkers.Begin(r, slot);
    const Randomizer z{data, settings, random};
    PrepareRunData(z, run, r);
    const std::optional<std::int64_t> draws =
        settings.ShufInds ? DrawsOfShuffle(data, settings, run.sizes) : std::nullopt;
    if (draws) {
      walkers.HandDraws(run.sizes, random, *draws, slot);
    } else if (!settings.ShufInds && settings.ShufSamples && !data.IsVectorInput) {
      // The run's copy of the table is made afresh for every run, so the
      // walk can have it rather than a copy of it.
      std::swap(shuffled.matrix, run.table);
      walkers.Hand(shuffled, false, slot);
    } else {
      const bool shuffledIndividuals = RandomizeForSampleCount(z, run, shuffled, 0);
      walkers.Hand(shuffled, shuffledIndividuals, slot);
    }
  };
  steps.walk = [&](std::int32_t r, std::int32_t slot, std::int32_t thread) {
    walkers.Walk(slot, thread, RecordsOfRun(j.tables.results, r));
  };
  steps.progress = [&](std::int32_t done) { ReportProgress(observer, done); };
  // Asked while the runs before are walked: those end, and nothing after them.
  steps.stop = [&](std::int32_t r) { return StopRequested(observer, r); };
  bool completed = false;
  try {
    completed = RunPipeline(pool, runs, steps);
  } catch (...) {
    // Every walk begun has ended: the runs drawn are told, a failed draw's last.
    tellUpTo(drawing + 1);
    throw;
  }
  tellUpTo(drawing + 1);
  if (!completed) return false;
  // The last run's table.
  if (runs > 0) walkers.TakeTable(shuffled, (runs - 1) % slots);
  return true;
}

// The runs of one batch, filling the per-run tables; the last shuffle is
// kept in the tables (and written to "shuf.prn" when the other output files
// are on). False when stopped.
bool RunLoop(const Job& j, WorkerPool& pool, std::int32_t runs, const RunObserver& observer) {
  const DataSet& data = j.data;
  const RunSettings& settings = j.settings;
  const Randomizer z{data, settings, j.tools.random};
  const BootstrapTerms bootstrapTerms(data.QdMax);
  const WalkInputs in{settings, bootstrapTerms};
  RunData run(data);
  // Made here and moved in and out of every shuffle of the loop, so that
  // its storage serves all the runs.
  ShuffledTable shuffled = Unshuffled(data);
  if (observer.progress_range) observer.progress_range(runs);
  const bool completed = settings.ShufOnlyPooled
                             ? RunsPointByPoint(j, z, in, run, shuffled, runs, observer)
                             : RunsOverlapped(j, in, run, shuffled, pool, runs, observer);
  if (!completed) return false;
  if (settings.SaveOtherFiles && j.tools.writeFiles)
    WriteShuffledDump(j.tools.log, "shuf.prn", shuffled.matrix, data.QdMax, data.SpMax,
                      shuffled.relAbund);
  j.tables.lastShuffle = std::move(shuffled);
  return true;
}

// Seeds the generator with seed, runs the run loop (one run with separate
// output files, else Runs) and finalizes the statistics, with the job's
// threads. False when stopped.
bool RunBatch(const Job& j, std::uint32_t seed, WorkerPool& pool, const RunObserver& observer) {
  j.tools.random.SeedGenerator(seed);
  if (!RunLoop(j, pool, RunsPerFile(j.settings), observer)) return false;
  FinalizeCounts(j.tables.results, j.tables.stats);
  FinalizeStatistics(j.tables.results, j.tables.stats, j.data, j.settings, j.tools.debug, &pool);
  return true;
}

// The reports of batch f: written, kept, or both. False when a file could
// not be written.
bool Report(const Job& j, BatchReport report) {
  const std::int32_t f = report.file;
  if (j.tools.writeFiles) {
    if (!WriteBatchReport(report, j.tools.log)) return false;
    if (j.settings.CurveCsv && !WriteCurveCsv(j.tables.results, j.settings, f, j.tools.log))
      return false;
  } else {
    // The line the written ".out" leaves in the log, so that the log reads
    // the same either way.
    LogPrintf(j.tools.log, "\n");
  }
  if (j.tables.reports != nullptr) j.tables.reports->push_back(std::move(report));
  return true;
}

}  // namespace

RunOutcome RunAccumulation(const DataSet& data, const RunSettings& settings, const RunTools& tools,
                           const RunTables& tables, const RunObserver& observer) {
  RunOutcome outcome;
  MessageLog& log = tools.log;
  if (!AllocateResults(tables.results, tables.stats, RunsPerFile(settings), data.QdMax,
                       settings.UbiqClasses, settings.FreqClasses, log)) {
    outcome.tablesRefused = true;
    return outcome;
  }
  const Job j{data, settings, tools, tables};
  WorkerPool pool(tools.threads);
  std::uint32_t seed = settings.Seed;
  for (std::int32_t f = 0; f < OutputFiles(settings); ++f) {
    LogPrintf(log, "Starting run %d.\n", f);
    if (settings.SepOutfiles) ResetResults(tables.results);
    if (!RunBatch(j, seed, pool, observer)) {
      outcome.stopped = true;
      LogPrintf(log, "Run stopped: %s and its summary were not written.\n",
                ReportFileName(settings.OutputName, f, ".out").c_str());
      return outcome;
    }
    ReportDebugFileFailure(tools.debug, log);
    if (!Report(j,
                BatchReportOf(tables.stats, data, WithSeed(settings, seed), tables.results.R, f)))
      return outcome;
    if (observer.batch_written) observer.batch_written(f);
    seed = tools.random.GeneratorState();
    outcome.nextSeed = seed;
  }
  LogPrintf(log, "Run using infile %s complete.\n", data.InputPath.c_str());
  outcome.ok = true;
  return outcome;
}

}  // namespace tavo
