/*
 * Condenses the estimates of R runs at Q sample counts into the statistics of the reports.
 * FinalizeStatistics runs the steps in an order that matters: the means and the fits come first,
 * because variances, deviations and closeness read them. The slot tables hold pointers to members,
 * so one loop serves each estimator of a record. Entries of stats are assigned by index and never
 * added here, so its vectors must already have Q entries.
 */
#include "runs/statistics.h"

#include <cmath>

#include "runs/accuracy_slots.h"
#include "runs/mean_curve_fits.h"

namespace tavo {

// The fabs keeps the bounds in order for a negative ref. With ref 100 and frac 0.05 the range is
// 95 to 105; with ref 0 only 0 passes, and a NaN never does.
bool IsWithinFraction(double ref, double value, double frac) {
  const double d = std::fabs(ref * frac);
  return ref - d <= value && value <= ref + d;
}

namespace {

void ComputeMeans(const RunResults& results, RunStatistics& stats) {
  for (std::int32_t q = 0; q < results.Q; ++q) {
    for (const auto& slot : kEstimateSlots) {
      double sum = 0.0;
      for (std::int32_t r = 0; r < results.R; ++r) sum += results.Estimates[r][q].*slot.member;
      stats.Mean[q].*slot.member = sum / results.R;
    }
  }
}

// With one run there is no spread to estimate; Var keeps its zeros.
void ComputeVariances(const RunResults& results, RunStatistics& stats) {
  if (results.R <= 1) return;
  for (std::int32_t q = 0; q < results.Q; ++q) {
    for (const auto& slot : kEstimateSlots) {
      const double mean = stats.Mean[q].*slot.member;
      double sum = 0.0;
      for (std::int32_t r = 0; r < results.R; ++r) {
        const double d = results.Estimates[r][q].*slot.member - mean;
        sum += d * d;
      }
      // Divides by R - 1, the unbiased sample variance: estimates 2, 4 and 6 have mean 4, squares
      // summing to 8, and variance 4.
      stats.Var[q].*slot.member = sum / (results.R - 1);
    }
  }
}

// A zeta of 0 makes the percentages non-finite; the reports print those as -1.
void ComputeDeviations(const RunResults& results, RunStatistics& stats, double zeta) {
  for (std::int32_t q = 0; q < results.Q; ++q) {
    for (const auto& slot : kAccuracySlots) {
      // Negative when the estimator falls short: mean 45 against zeta 50 gives -5 and -10 percent.
      const double dev = stats.Mean[q].*slot.member - zeta;
      stats.Dev[q].*slot.member = dev;
      stats.PDev[q].*slot.member = dev / zeta * 100.0;
    }
    for (const auto& slot : kFitAccuracySlots) {
      const double dev = stats.Fit[q].*slot.member - zeta;
      stats.FitDev[q].*slot.member = dev;
      stats.FitPDev[q].*slot.member = dev / zeta * 100.0;
    }
  }
}

// An estimate equal to zeta does not count as over. With 3 of 4 runs above it the result is 75.
void ComputePercentOver(const RunResults& results, RunStatistics& stats, double zeta) {
  for (std::int32_t q = 0; q < results.Q; ++q) {
    for (const auto& slot : kAccuracySlots) {
      std::int32_t over = 0;
      for (std::int32_t r = 0; r < results.R; ++r)
        if (zeta < results.Estimates[r][q].*slot.member) ++over;
      stats.POver[q].*slot.member = static_cast<double>(over) / results.R * 100.0;
    }
  }
}

// Percent of sample counts at which a curve lies within 5 % of its end value.
template <class Record, std::size_t N>
void ComputeCloseness(const std::vector<Record>& curve, Record& closeness,
                      const std::array<Slot<Record>, N>& slots) {
  // The curve must not be empty, since its last entry is the reference. A finite end value lies
  // within its own range, so the result is then at least 100 / Q.
  const std::size_t Q = curve.size();
  for (const auto& slot : slots) {
    const double end = curve[Q - 1].*slot.member;
    double count = 0.0;
    for (std::size_t q = 0; q < Q; ++q)
      if (IsWithinFraction(end, curve[q].*slot.member, 0.05)) count += 1.0;
    closeness.*slot.member = count / static_cast<double>(Q) * 100.0;
  }
}

}  // namespace

void FinalizeStatistics(const RunResults& results, RunStatistics& stats, const DataSet& data,
                        const RunSettings& settings, DebugFile& debug, WorkerPool* pool) {
  // Guards the divisions by R and the Q - 1 index below; stats is left untouched.
  if (results.R <= 0 || results.Q <= 0) return;
  const double zeta = data.SobsTotal;
  ComputeMeans(results, stats);
  if (pool)
    FitMeanCurve(stats.CountMean, stats.Fit, settings, debug, *pool);
  else
    FitMeanCurve(stats.CountMean, stats.Fit, settings, debug);
  ComputeVariances(results, stats);
  ComputeDeviations(results, stats, zeta);
  ComputePercentOver(results, stats, zeta);
  ComputeCloseness(stats.Mean, stats.QPClose, kAccuracySlots);
  ComputeCloseness(stats.Fit, stats.FitQPClose, kFitAccuracySlots);
}

}  // namespace tavo
