#include "estimators/estimate_at_sample_count.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "estimators/curve_walk.h"

// Counts the allocations of this test program, so a test can show that the
// driver's usual call allocates nothing.
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
// GCC cannot see that the replaced new above pairs with these.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace tavo {
namespace {

// A shuffled table (one row per sample) with the class lengths that
// validation derives from the cutoff.
struct Survey {
  Table rows;
  RunSettings settings;
};

Survey MakeSurvey(const Table& rows, std::int32_t cutoff) {
  Survey s{rows, {}};
  const auto samples = static_cast<std::int32_t>(rows.size());
  s.settings.RareInfreqCut = std::min(cutoff, samples);
  s.settings.FreqClasses = cutoff + 1;
  s.settings.UbiqClasses = s.settings.RareInfreqCut + 1;
  return s;
}

// The records of one run, one per point of the curve.
struct Curve {
  std::vector<CountRecord> Counts;
  std::vector<EstimateRecord> Estimates;
};

Curve MakeCurve(const Survey& s) {
  CountRecord zero;
  zero.Ubiq.assign(static_cast<std::size_t>(s.settings.UbiqClasses), 0.0);
  zero.Freq.assign(static_cast<std::size_t>(s.settings.FreqClasses), 0.0);
  return {std::vector<CountRecord>(s.rows.size(), zero),
          std::vector<EstimateRecord>(s.rows.size())};
}

void Walk(const Survey& s, Curve& curve, std::vector<std::int32_t>& pooled,
          std::vector<std::int32_t>& incidence) {
  for (std::size_t q = 0; q < s.rows.size(); ++q)
    EstimateAtSampleCount(s.rows, s.settings, static_cast<std::int32_t>(q), pooled, incidence,
                          curve.Counts[q], curve.Estimates[q]);
}

// One run of the curve, as the run loop walks it.
Curve WalkCurve(const Survey& s) {
  Curve curve = MakeCurve(s);
  std::vector<std::int32_t> pooled(s.rows.front().size(), 0);
  std::vector<std::int32_t> incidence(s.rows.front().size(), 0);
  Walk(s, curve, pooled, incidence);
  return curve;
}

// Ten species in four samples: incidences 1, 1, 1, 2, 2, 3, 4, 4, 4, 4, and
// the last four species with 12 individuals each, above the cutoff of 10.
const Table kWorked{
    {1, 0, 0, 1, 0, 1, 3, 3, 3, 3},
    {0, 1, 0, 1, 1, 1, 3, 3, 3, 3},
    {0, 0, 1, 0, 1, 1, 3, 3, 3, 3},
    {0, 0, 0, 0, 0, 0, 3, 3, 3, 3},
};

TEST(EstimateAtSampleCount, WorkedCaseThroughTheDriver) {
  const Curve r = WalkCurve(MakeSurvey(kWorked, 10));
  const CountRecord& c = r.Counts[3];
  EXPECT_EQ(c.Sobs, 10);
  EXPECT_EQ(c.Inds, 3 + 2 * 2 + 3 + 4 * 12);
  EXPECT_EQ(c.Sqd, 4);
  EXPECT_EQ(c.Ubiq, (std::pmr::vector<double>{0, 3, 2, 1, 4}));
  EXPECT_EQ(c.Freq, (std::pmr::vector<double>{0, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0}));

  const EstimateRecord& e = r.Estimates[3];
  EXPECT_DOUBLE_EQ(e.Chao2, 12.25);
  EXPECT_DOUBLE_EQ(e.Jack1, 12.25);
  EXPECT_NEAR(e.Jack2, 13.0833, 5e-5);
  EXPECT_DOUBLE_EQ(e.Jack3, 13.375);
  EXPECT_DOUBLE_EQ(e.Jack4, 13.375);
  EXPECT_EQ(e.Jack5, 0.0);
  EXPECT_DOUBLE_EQ(e.BO, 12.25);
  EXPECT_EQ(e.Order, 1.0);
  EXPECT_DOUBLE_EQ(e.Boot, 11.078125);
  EXPECT_NEAR(e.ACE, 13.18367, 5e-6);
  EXPECT_DOUBLE_EQ(e.Chao1, 10 + 9.0 / 4.0);
  // S = 10 species of N = 58 individuals: the iteration of FisherAlpha
  // stops within 0.001 of x, at alpha = 3.48403 (the exact root of
  // S = alpha ln(1 + N / alpha) is 3.48340).
  EXPECT_NEAR(e.FAlpha, 3.4840339528, 1e-9);
  // The truncated lognormal of abundances 1, 1, 1, 2, 2, 3, 12, 12, 12, 12:
  // pinned to the value this program computes, so that a drift shows.
  EXPECT_NEAR(e.LN, 10.8769393464, 1e-9);
  EXPECT_NEAR(e.LN_log2mn, 1.50206320032, 1e-9);
  EXPECT_NEAR(e.LN_log2sd, 1.78605458822, 1e-9);
}

TEST(EstimateAtSampleCount, OneSample) {
  const Curve r = WalkCurve(MakeSurvey(kWorked, 10));
  const CountRecord& c = r.Counts[0];
  EXPECT_EQ(c.Sobs, 7);
  EXPECT_EQ(c.Sqd, c.Sobs);
  EXPECT_EQ(c.Inds, 15);
  EXPECT_EQ(c.Ubiq, (std::pmr::vector<double>{3, 7, 0, 0, 0}));  // incidences of 0 or 1 only
  const EstimateRecord& e = r.Estimates[0];
  EXPECT_EQ(e.Jack1, 7);
  EXPECT_EQ(e.Jack2, 0);
  EXPECT_EQ(e.BO, 7);
  EXPECT_EQ(e.Order, 1);
  EXPECT_EQ(e.Boot, 7);
  EXPECT_EQ(e.ACE, 7);
  EXPECT_EQ(e.ICE, 7);
}

TEST(EstimateAtSampleCount, SpeciesBeyondTheCutoffCountInNoClass) {
  // Cutoff 2: abundance classes 0..2, incidence classes 0..2.
  const Table rows{
      {5, 1, 0, 1},
      {1, 0, 1, 1},
      {1, 0, 0, 1},
  };
  const Curve r = WalkCurve(MakeSurvey(rows, 2));
  const CountRecord& c = r.Counts[2];
  EXPECT_EQ(c.Sobs, 4);
  EXPECT_EQ(c.Inds, 12);
  // Species 0 (7 individuals, 3 samples) and 3 (3, 3) are in no class.
  EXPECT_EQ(c.Freq, (std::pmr::vector<double>{0, 2, 0}));
  EXPECT_EQ(c.Ubiq, (std::pmr::vector<double>{0, 2, 0}));
}

TEST(EstimateAtSampleCount, EmptySampleLeavesThePoolUnchanged) {
  const Table rows{
      {2, 0, 1},
      {0, 0, 0},
      {0, 4, 1},
  };
  const Curve r = WalkCurve(MakeSurvey(rows, 10));
  EXPECT_EQ(r.Counts[1].Sobs, r.Counts[0].Sobs);
  EXPECT_EQ(r.Counts[1].Inds, r.Counts[0].Inds);
  EXPECT_EQ(r.Counts[1].Freq, r.Counts[0].Freq);
  EXPECT_EQ(r.Counts[1].Sqd, 0);
  EXPECT_EQ(r.Counts[2].Sobs, 3);
  EXPECT_EQ(r.Counts[2].Sqd, 2);
}

void ExpectSameRecords(const Curve& a, const Curve& b) {
  for (std::size_t q = 0; q < a.Counts.size(); ++q) {
    const CountRecord &x = a.Counts[q], &y = b.Counts[q];
    EXPECT_EQ(x.Sobs, y.Sobs) << q;
    EXPECT_EQ(x.Sqd, y.Sqd) << q;
    EXPECT_EQ(x.Inds, y.Inds) << q;
    EXPECT_EQ(x.Ubiq, y.Ubiq) << q;
    EXPECT_EQ(x.Freq, y.Freq) << q;
    for (const auto& slot : kEstimateSlots) {
      const double u = a.Estimates[q].*slot.member, v = b.Estimates[q].*slot.member;
      if (std::isnan(u)) {
        EXPECT_TRUE(std::isnan(v)) << q << " " << slot.name;
      } else {
        EXPECT_EQ(u, v) << q << " " << slot.name;
      }
    }
  }
}

TEST(EstimateAtSampleCount, BothCountingModesAgreeOnTheSameTable) {
  Table rows;
  std::uint32_t state = 12345;
  for (int i = 0; i < 12; ++i) {
    std::vector<std::int32_t> row;
    for (int k = 0; k < 30; ++k) {
      state = state * 1103515245u + 12345u;
      const std::uint32_t v = (state >> 16) % 11;
      row.push_back(v < 6 ? 0 : static_cast<std::int32_t>(v - 5) * (k % 3 + 1));
    }
    rows.push_back(row);
  }
  Survey s = MakeSurvey(rows, 10);
  s.settings.Interpolate = true;
  s.settings.RecalcC = true;
  const Curve usual = WalkCurve(s);
  s.settings.ShufOnlyPooled = true;
  const Curve pooled_only = WalkCurve(s);
  ExpectSameRecords(usual, pooled_only);
}

TEST(EstimateAtSampleCount, UsualCallAllocatesNothing) {
  const Survey s = MakeSurvey(kWorked, 10);
  Curve curve = MakeCurve(s);
  std::vector<std::int32_t> pooled(10, 0), incidence(10, 0);
  const long before = g_allocations.load();
  Walk(s, curve, pooled, incidence);
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_EQ(curve.Counts[3].Sobs, 10);
}

// The run loop's one-pass walk of a curve allocates nothing either, once its
// records and the job's bootstrap terms exist.
TEST(EstimateAtSampleCount, TheRunLoopsOnePassWalkAllocatesNothing) {
  const Survey s = MakeSurvey(kWorked, 10);
  Curve curve = MakeCurve(s);
  std::vector<std::int32_t> pooled(10, 0), incidence(10, 0);
  const BootstrapTerms terms(static_cast<std::int32_t>(s.rows.size()));
  ASSERT_TRUE(CurveWalk::Handles(s.settings));
  const long before = g_allocations.load();
  CurveWalk walk(pooled, incidence, s.settings, terms);
  for (std::size_t q = 0; q < s.rows.size(); ++q)
    walk.Add(s.rows[q], static_cast<std::int32_t>(q), curve.Counts[q], curve.Estimates[q]);
  walk.Finish();
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_EQ(curve.Counts[3].Sobs, 10);
}

#ifndef NDEBUG
TEST(EstimateAtSampleCountDeathTest, PointBeyondTheTableStops) {
  const Survey s = MakeSurvey(kWorked, 10);
  Curve curve = MakeCurve(s);
  std::vector<std::int32_t> pooled(10, 0), incidence(10, 0);
  EXPECT_DEATH(EstimateAtSampleCount(s.rows, s.settings, 4, pooled, incidence, curve.Counts[0],
                                     curve.Estimates[0]),
               "");
}
#endif

}  // namespace
}  // namespace tavo
