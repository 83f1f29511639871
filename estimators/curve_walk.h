#pragma once
// The points of one run's accumulation curve, one pass over the species
// each.
//
// At a point the plain driver (EstimateAtSampleCount) passes over the species
// four times: to add the sample and count the pool, for the bootstrap's sum,
// and twice for the lognormal's sums (of the logarithms, then of their
// squared deviations from the mean). Each sum is one chain of additions in
// species order, every addition waiting for the one before, so each pass
// takes as long as its chain. Here one pass per point adds the sample,
// counts, begins the point's sum of logarithms and finishes the point
// before: its bootstrap sum over the incidences it had and its sum of
// squares around the mean its own pass found. The three chains advance side
// by side.
//
// Why the records are the same to the bit: every sum has the same terms,
// added in the same order, as the plain driver's. Where the plain driver
// skips a species (no individuals, no incidence), this adds +0.0, and x +
// +0.0 is x for every x but -0.0, which none of these sums can be: each
// starts at +0.0 (or at the observed species) and adds terms that are not
// negative. The counts are the same integers. tests/estimators/
// curve_walk_test.cpp compares the two on random tables.
//
// So a point's Boot and lognormal fields are written one call late: by the
// next point's Add, or by Finish after the last point.

#include <cstdint>
#include <span>

#include "core/settings.h"
#include "estimators/bootstrap.h"
#include "estimators/sample_count_records.h"

namespace tavo {

class CurveWalk {
 public:
  // A walk over a pool of pooled individuals and incidences per species,
  // both zero at the start of the curve; they are kept here until Finish.
  CurveWalk(std::span<std::int32_t> pooled, std::span<std::int32_t> incidence,
            const RunSettings& settings, const BootstrapTerms& terms);

  // Whether a curve can be walked here rather than by EstimateAtSampleCount:
  // its pool is not rebuilt at every point and its class arrays are small.
  static bool Handles(const RunSettings& settings);

  // Point q (q + 1 samples pooled, q = 0, 1, ... in turn): adds sample (at
  // least one entry per species of the pool) and fills counts and estimate
  // but for the fields above, which come with the next call. The class
  // arrays of counts are sized from the settings when they do not fit yet.
  void Add(std::span<const std::int32_t> sample, std::int32_t q, CountRecord& counts,
           EstimateRecord& estimate);
  // The last point's Boot and lognormal fields.
  void Finish();

 private:
  // The sums of a point whose pass has ended, to be finished in the next.
  struct Open {
    EstimateRecord* estimate = nullptr;
    double Sobs = 0.0;    // where the bootstrap's sum starts
    double logged = 0.0;  // species with individuals
    double sum = 0.0;     // of their decimal logarithms
    std::int32_t m = 0;   // samples pooled
  };

  // Point q's pass; with kFinish it also finishes the open point.
  template <bool kFinish>
  void Pass(std::span<const std::int32_t> sample, std::int32_t q, CountRecord& counts,
            EstimateRecord& estimate);
  // Writes the open point's Boot and lognormal fields.
  void Close(double boot, double squares);

  std::span<std::int32_t> pooled_;
  std::span<std::int32_t> incidence_;
  const RunSettings& settings_;
  const BootstrapTerms& terms_;
  Open open_;
};

}  // namespace tavo
