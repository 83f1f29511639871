/*
 * Holds the one-pass CurveWalk to the results of EstimateAtSampleCount, which serves as the
 * reference. For each shape a seeded random table goes through both, point by point in rising
 * order, with the same settings and bootstrap terms. Both add into the same pooled and incidence
 * arrays, so these are saved and zeroed between the two passes. The records and final totals are
 * then compared, the estimates bit by bit. A second test fixes which settings the walk accepts.
 */
#include "estimators/curve_walk.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "estimators/estimate_at_sample_count.h"

namespace tavo {
namespace {

// One random table and the settings it is run with. A termSamples below samples gives the
// bootstrap a table of terms shorter than the curve.
struct Shape {
  const char* name;
  std::int32_t samples;
  std::int32_t species;
  double presence;           // chance that a cell holds individuals
  std::int32_t largest;      // largest count of a cell
  std::int32_t emptyFirst;   // leading samples without individuals
  std::int32_t termSamples;  // samples of the bootstrap's table of terms
  std::int64_t classes;      // class array lengths
};

// Returns one row per sample and one column per species. The same shape and seed repeat the same
// table within one build, and both drivers read that one table, so the exact numbers drawn do not
// matter.
Table RandomTable(const Shape& shape, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::bernoulli_distribution present(shape.presence);
  std::uniform_int_distribution<std::int32_t> count(1, shape.largest);
  Table t(static_cast<std::size_t>(shape.samples),
          std::vector<std::int32_t>(static_cast<std::size_t>(shape.species), 0));
  // Rows before emptyFirst keep their zeros: with emptyFirst = 3 the points 0 to 2 have no
  // individuals or species at all.
  for (std::int32_t q = shape.emptyFirst; q < shape.samples; ++q)
    for (std::int32_t& cell : t[static_cast<std::size_t>(q)])
      if (present(rng)) cell = count(rng);
  return t;
}

// Stricter than comparing doubles: 0.0 and -0.0 differ here, while a NaN equals a NaN with the
// same bits, which == would reject. The values are printed only to make a failure readable.
void ExpectSameBits(double walked, double plain, const char* what, std::int32_t q) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(walked), std::bit_cast<std::uint64_t>(plain))
      << what << " at point " << q << ": " << walked << " vs " << plain;
}

// The one-pass walk gives every record of the plain driver to the bit.
TEST(CurveWalk, GivesThePlainDriversRecordsToTheBit) {
  // Each row aims at a different edge. In the last, 1100 samples at a presence of 0.95 put a
  // species in about 1045 samples; the row with 64 classes uses the longest class arrays that the
  // walk accepts.
  const Shape shapes[] = {
      {"sparse, large counts", 60, 300, 0.05, 6000, 0, 60, 11},
      {"dense, small counts", 40, 120, 0.7, 3, 0, 40, 11},
      {"empty samples first", 30, 50, 0.2, 20, 3, 30, 11},
      {"one sample", 1, 40, 0.5, 10, 0, 1, 11},
      {"one class, table too short", 25, 60, 0.05, 50, 0, 10, 1},
      {"largest small classes", 80, 90, 0.5, 90, 0, 80, 64},
      {"incidences past the table's width", 1100, 3, 0.95, 2, 0, 1100, 11},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const Table table = RandomTable(shape, 7 + static_cast<std::uint32_t>(shape.samples));
    RunSettings settings;
    settings.UbiqClasses = shape.classes;
    settings.FreqClasses = shape.classes;
    settings.Interpolate = true;
    // A shape that the walk does not handle would make the comparison below meaningless, so the
    // test stops here.
    ASSERT_TRUE(CurveWalk::Handles(settings));
    const BootstrapTerms terms(shape.termSamples);
    const auto points = static_cast<std::size_t>(shape.samples);
    const auto species = static_cast<std::size_t>(shape.species);

    std::vector<CountRecord> plainCounts(points), walkedCounts(points);
    std::vector<EstimateRecord> plainEstimates(points), walkedEstimates(points);
    std::vector<std::int32_t> pooled(species), incidence(species);
    // The totals carry over from one call to the next, so the points must run upwards from 0 on
    // zeroed arrays.
    for (std::int32_t q = 0; q < shape.samples; ++q)
      EstimateAtSampleCount(table, settings, q, pooled, incidence, plainCounts[q],
                            plainEstimates[q], &terms);
    const std::vector<std::int32_t> plainPooled = pooled, plainIncidence = incidence;

    // Without this reset the walk would add every sample on top of the plain driver's totals.
    std::fill(pooled.begin(), pooled.end(), 0);
    std::fill(incidence.begin(), incidence.end(), 0);
    CurveWalk walk(pooled, incidence, settings, terms);
    for (std::int32_t q = 0; q < shape.samples; ++q)
      walk.Add(table[static_cast<std::size_t>(q)], q, walkedCounts[q], walkedEstimates[q]);
    // Totals and records are read only after Finish has ended the walk.
    walk.Finish();

    EXPECT_EQ(pooled, plainPooled);
    EXPECT_EQ(incidence, plainIncidence);
    // Every point is compared, not just the last, since a slip in the running counts may show at
    // one point and be gone at the next.
    for (std::int32_t q = 0; q < shape.samples; ++q) {
      const CountRecord& w = walkedCounts[q];
      const CountRecord& p = plainCounts[q];
      ExpectSameBits(w.Sobs, p.Sobs, "Sobs", q);
      ExpectSameBits(w.Sqd, p.Sqd, "Sqd", q);
      ExpectSameBits(w.Inds, p.Inds, "Inds", q);
      EXPECT_EQ(std::vector<double>(w.Ubiq.begin(), w.Ubiq.end()),
                std::vector<double>(p.Ubiq.begin(), p.Ubiq.end()));
      EXPECT_EQ(std::vector<double>(w.Freq.begin(), w.Freq.end()),
                std::vector<double>(p.Freq.begin(), p.Freq.end()));
      // Going through the slot table covers each estimate listed there, and the slot's name tells
      // which one differs.
      for (const auto& slot : kEstimateSlots)
        ExpectSameBits(walkedEstimates[q].*slot.member, plainEstimates[q].*slot.member, slot.name,
                       q);
    }
  }
}

// Settings whose pool is rebuilt at every point, or whose class arrays are
// longer than the walk counts, stay with the plain driver.
TEST(CurveWalk, LeavesToThePlainDriverWhatItDoesNotCount) {
  RunSettings settings;
  settings.UbiqClasses = settings.FreqClasses = 11;
  EXPECT_TRUE(CurveWalk::Handles(settings));
  settings.ShufOnlyPooled = true;
  EXPECT_FALSE(CurveWalk::Handles(settings));
  // Switched back so that the refusal below can come only from the class length: 65 is one more
  // than the 64 accepted above.
  settings.ShufOnlyPooled = false;
  settings.FreqClasses = 65;
  EXPECT_FALSE(CurveWalk::Handles(settings));
}

}  // namespace
}  // namespace tavo
