/*
 * Sizes, builds, zeroes and empties the per-run tables and the statistics over the runs, and
 * reduces the count records to mean and variance. The footprint is estimated first, and the same
 * estimate of the per-run rows sizes the memory they are placed in. Allocation must come before
 * reset and before the count statistics, which rely on the R, Q and class counts set there. A
 * refused or failed allocation leaves both tables empty.
 */
#include "runs/result_tables.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include "core/physical_memory.h"

namespace tavo {
namespace {

CountRecord ZeroCountRecord(std::int64_t ubiqClasses, std::int64_t freqClasses) {
  CountRecord record;
  record.Ubiq.assign(static_cast<std::size_t>(ubiqClasses), 0.0);
  record.Freq.assign(static_cast<std::size_t>(freqClasses), 0.0);
  return record;
}

// The tables' footprint, in doubles to stay clear of integer overflow: the
// class counts come from the user's cutoff and may be near 2^31.
constexpr double kAllocationOverhead = 32.0;

double CountRecordBytes(std::int64_t ubiqClasses, std::int64_t freqClasses) {
  const double classes = static_cast<double>(ubiqClasses + freqClasses) * sizeof(double);
  // The overhead is counted twice for the record's two class arrays. With 10 and 10 classes and
  // 8-byte doubles this is 160 + 64 = 224 bytes beyond the record itself.
  return sizeof(CountRecord) + classes + 2 * kAllocationOverhead;
}

// The per-run rows alone.
double RunsBytes(std::int32_t R, std::int32_t Q, std::int64_t ubiqClasses,
                 std::int64_t freqClasses) {
  const double perRun = CountRecordBytes(ubiqClasses, freqClasses) + sizeof(EstimateRecord);
  return static_cast<double>(R) * Q * perRun + static_cast<double>(R) * 2 * kAllocationOverhead;
}

double TablesBytes(std::int32_t R, std::int32_t Q, std::int64_t ubiqClasses,
                   std::int64_t freqClasses) {
  // These factors mirror the vectors Allocate fills per sample count: CountMean and CountVar, five
  // of EstimateRecord, three of FitRecord. A statistic added there needs its share here.
  const double perCount = 2 * CountRecordBytes(ubiqClasses, freqClasses) +
                          5 * sizeof(EstimateRecord) + 3 * sizeof(FitRecord);
  return RunsBytes(R, Q, ubiqClasses, freqClasses) + static_cast<double>(Q) * perCount;
}

bool FitsInMemory(std::int32_t R, std::int32_t Q, std::int64_t ubiqClasses,
                  std::int64_t freqClasses) {
  // A negative class count would shrink the estimate here and become a huge size once cast to
  // std::size_t.
  if (ubiqClasses < 0 || freqClasses < 0) return false;
  const double needed = TablesBytes(R, Q, ubiqClasses, freqClasses);
  const double addressable = static_cast<double>(std::numeric_limits<std::ptrdiff_t>::max());
  return needed < addressable && needed < PhysicalMemoryBytes();
}

// Run r's rows, every class array in the tables' memory too.
void AllocateRun(RunResults& results, std::size_t q, std::size_t ubiqClasses,
                 std::size_t freqClasses) {
  std::pmr::memory_resource* memory = results.memory.get();
  std::pmr::vector<CountRecord>& counts = results.Counts.emplace_back(memory);
  // Reserving up front keeps the row from growing step by step, which would move the records and
  // take new blocks from the tables' memory.
  counts.reserve(q);
  for (std::size_t k = 0; k < q; ++k) {
    // The class arrays name the memory explicitly because the record does not pass the row's
    // allocator on to them. Moving the temporary in keeps that memory; a copy would fall back to
    // the default resource.
    counts.push_back(CountRecord{0.0, 0.0, 0.0, std::pmr::vector<double>(ubiqClasses, 0.0, memory),
                                 std::pmr::vector<double>(freqClasses, 0.0, memory)});
  }
  results.Estimates.emplace_back(q, memory);
}

void Allocate(RunResults& results, RunStatistics& stats, std::int32_t R, std::int32_t Q,
              std::int64_t ubiqClasses, std::int64_t freqClasses) {
  const CountRecord zeroCounts = ZeroCountRecord(ubiqClasses, freqClasses);
  const auto q = static_cast<std::size_t>(Q);
  // The conversion from double is in range because FitsInMemory has already held the larger total
  // below the greatest std::ptrdiff_t.
  results.memory = std::make_unique<TableMemory>(
      static_cast<std::size_t>(RunsBytes(R, Q, ubiqClasses, freqClasses)));
  results.R = R;
  results.Q = Q;
  results.Counts.reserve(static_cast<std::size_t>(R));
  results.Estimates.reserve(static_cast<std::size_t>(R));
  for (std::int32_t r = 0; r < R; ++r)
    AllocateRun(results, q, static_cast<std::size_t>(ubiqClasses),
                static_cast<std::size_t>(freqClasses));
  stats.CountMean.assign(q, zeroCounts);
  stats.CountVar.assign(q, zeroCounts);
  for (auto* member : {&stats.Mean, &stats.Var, &stats.Dev, &stats.PDev, &stats.POver})
    member->assign(q, EstimateRecord{});
  for (auto* member : {&stats.Fit, &stats.FitDev, &stats.FitPDev}) member->assign(q, FitRecord{});
  stats.QPClose = EstimateRecord{};
  stats.FitQPClose = FitRecord{};
}

}  // namespace

bool AllocateResults(RunResults& results, RunStatistics& stats, std::int32_t R, std::int32_t Q,
                     std::int64_t ubiqClasses, std::int64_t freqClasses, MessageLog& log) {
  // The old tables go first, so that their memory is free again before the new ones are built.
  ClearResults(results, stats);
  // Negative counts become 0, which gives empty tables rather than a refusal.
  if (R < 0) R = 0;
  if (Q < 0) Q = 0;
  bool allocated = FitsInMemory(R, Q, ubiqClasses, freqClasses);
  if (allocated) {
    // The estimate can pass and the allocation still fail. Both exceptions lead to the same
    // refusal, and the clearing below drops whatever was half built.
    try {
      Allocate(results, stats, R, Q, ubiqClasses, freqClasses);
    } catch (const std::bad_alloc&) {
      allocated = false;
    } catch (const std::length_error&) {
      allocated = false;
    }
  }
  if (!allocated) {
    ClearResults(results, stats);
    LogPrintf(log, "Error: Not enough memory for the result tables.\n");
    LogPrintf(log, "..Reduce # Runs or the Rare/Infrequent Cutoff.\n");
  }
  return allocated;
}

void ResetResults(RunResults& results) {
  for (auto& run : results.Counts) {
    for (CountRecord& record : run) {
      // The fields are zeroed in place: assigning a fresh CountRecord would lose the lengths of
      // the class arrays, which are set only at allocation.
      record.Sobs = record.Sqd = record.Inds = 0.0;
      std::fill(record.Ubiq.begin(), record.Ubiq.end(), 0.0);
      std::fill(record.Freq.begin(), record.Freq.end(), 0.0);
    }
  }
  for (auto& run : results.Estimates) std::fill(run.begin(), run.end(), EstimateRecord{});
}

void ClearResults(RunResults& results, RunStatistics& stats) {
  // R and Q return to 0 with the rows, so FinalizeCounts does nothing on cleared tables.
  results = RunResults{};
  stats = RunStatistics{};
}

namespace {

// Applies f(field of the target, field of each run's record) to the three
// scalars and every class entry, so that mean and variance walk the same set.
template <class F>
void ForEachCountField(CountRecord& target, const CountRecord& source, F&& f) {
  f(target.Sobs, source.Sobs);
  f(target.Sqd, source.Sqd);
  f(target.Inds, source.Inds);
  // Stops at the shorter array, so surplus entries of the target keep their values.
  for (std::size_t j = 0; j < target.Ubiq.size() && j < source.Ubiq.size(); ++j)
    f(target.Ubiq[j], source.Ubiq[j]);
  for (std::size_t j = 0; j < target.Freq.size() && j < source.Freq.size(); ++j)
    f(target.Freq[j], source.Freq[j]);
}

// As above with a third record in between, which lets the variance read the mean. Its arrays are
// not part of the bounds, so other needs at least as many entries as the loops visit.
template <class F>
void ForEachCountField(CountRecord& target, const CountRecord& other, const CountRecord& source,
                       F&& f) {
  f(target.Sobs, other.Sobs, source.Sobs);
  f(target.Sqd, other.Sqd, source.Sqd);
  f(target.Inds, other.Inds, source.Inds);
  for (std::size_t j = 0; j < target.Ubiq.size() && j < source.Ubiq.size(); ++j)
    f(target.Ubiq[j], other.Ubiq[j], source.Ubiq[j]);
  for (std::size_t j = 0; j < target.Freq.size() && j < source.Freq.size(); ++j)
    f(target.Freq[j], other.Freq[j], source.Freq[j]);
}

}  // namespace

// Works in two passes per sample count, first the mean and then the squared deviations from it.
// For three runs with Sobs 4, 6 and 8 the mean is 18 / 3 = 6 and the variance (4 + 0 + 4) / 2 = 4.
// The statistics must already hold Q records with class arrays of the runs' lengths.
void FinalizeCounts(const RunResults& results, RunStatistics& stats) {
  if (results.R <= 0) return;
  const double R = results.R;
  for (std::int32_t q = 0; q < results.Q; ++q) {
    CountRecord& mean = stats.CountMean[q];
    // Passing the record as its own source visits each of its fields once. Starting from zero lets
    // the same tables serve batch after batch.
    ForEachCountField(mean, mean, [](double& m, const double&) { m = 0.0; });
    for (std::int32_t r = 0; r < results.R; ++r)
      ForEachCountField(mean, results.Counts[r][q], [](double& m, double x) { m += x; });
    ForEachCountField(mean, mean, [R](double& m, const double&) { m /= R; });
    // A single run has no spread to measure, and the divisor R - 1 below would be 0.
    if (results.R <= 1) continue;

    CountRecord& var = stats.CountVar[q];
    ForEachCountField(var, var, [](double& v, const double&) { v = 0.0; });
    for (std::int32_t r = 0; r < results.R; ++r) {
      ForEachCountField(var, mean, results.Counts[r][q],
                        [](double& v, double m, double x) { v += (x - m) * (x - m); });
    }
    ForEachCountField(var, var, [R](double& v, const double&) { v /= R - 1; });
  }
}

}  // namespace tavo
