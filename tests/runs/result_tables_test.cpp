/*
 * Tests the life of the result tables: allocation, reset between uses, and the reduction of the
 * per-run counts to means and variances. AllocateResults sizes the per-run records and the
 * statistics together and must come first, since the other two work on tables already sized.
 * ResetResults clears the per-run side alone, and FinalizeCounts reads that side and writes the
 * statistics. The tests use small hand-made counts, and one request far too large for any memory.
 */
#include "runs/result_tables.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavo {
namespace {

struct Tables {
  RunResults results;
  RunStatistics stats;
  MessageLog log;
};

TEST(AllocateResults, SizesEveryTableAndZeroesEveryRecord) {
  Tables t;
  // The numbers are runs, sample counts, length of Ubiq and length of Freq, chosen to differ so
  // that a mix-up shows.
  ASSERT_TRUE(AllocateResults(t.results, t.stats, 3, 4, 5, 11, t.log));
  EXPECT_EQ(t.results.R, 3);
  EXPECT_EQ(t.results.Q, 4);
  ASSERT_EQ(t.results.Counts.size(), 3u);
  ASSERT_EQ(t.results.Estimates.size(), 3u);
  // The run vectors and the arrays inside their records must draw on this one resource; an
  // allocator not passed down would fall back to the default resource.
  std::pmr::memory_resource* memory = t.results.memory.get();
  for (const auto& run : t.results.Counts) {
    ASSERT_EQ(run.size(), 4u);
    EXPECT_EQ(run.get_allocator().resource(), memory);
    for (const CountRecord& record : run) {
      // Comparing with a vector of zeros checks length and contents at once.
      EXPECT_EQ(record.Ubiq, std::pmr::vector<double>(5, 0.0));
      EXPECT_EQ(record.Freq, std::pmr::vector<double>(11, 0.0));
      EXPECT_EQ(record.Freq.get_allocator().resource(), memory);
    }
  }
  for (const auto& run : t.results.Estimates) EXPECT_EQ(run.get_allocator().resource(), memory);
  EXPECT_EQ(t.stats.CountMean.size(), 4u);
  EXPECT_EQ(t.stats.CountVar[3].Freq.size(), 11u);
  for (const auto* member :
       {&t.stats.Mean, &t.stats.Var, &t.stats.Dev, &t.stats.PDev, &t.stats.POver})
    EXPECT_EQ(member->size(), 4u);
  EXPECT_EQ(t.stats.Fit.size(), 4u);
  EXPECT_EQ(t.stats.FitPDev.size(), 4u);
  EXPECT_TRUE(t.log.Text().empty());
}

TEST(AllocateResults, ReplacesEarlierTablesWithZeroedOnes) {
  Tables t;
  ASSERT_TRUE(AllocateResults(t.results, t.stats, 2, 2, 3, 3, t.log));
  // Dirties entries that exist in both the old and the new tables, so leftovers would be seen
  // after the second call.
  t.results.Counts[1][1].Sobs = 7;
  t.stats.Fit[1].MMm = 9;
  ASSERT_TRUE(AllocateResults(t.results, t.stats, 1, 2, 3, 3, t.log));
  EXPECT_EQ(t.results.Counts.size(), 1u);
  EXPECT_EQ(t.results.Counts[0][1].Sobs, 0.0);
  EXPECT_EQ(t.stats.Fit[1].MMm, 0.0);
}

// A cutoff near the top of its range asks for class arrays of 2^31 entries in
// every one of the records: refused with a message, not a crash.
TEST(AllocateResults, TablesTooLargeAreRefusedWithAMessage) {
  Tables t;
  // A small allocation first, so that the empty tables below show that a refusal also drops what
  // was there before.
  ASSERT_TRUE(AllocateResults(t.results, t.stats, 1, 1, 2, 2, t.log));
  // Added in 64 bits, as the sum does not fit into 32. With 500,000 records of 2^31 doubles the
  // request is about 8.6e15 bytes.
  const std::int64_t classes = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  EXPECT_FALSE(AllocateResults(t.results, t.stats, 1000, 500, 501, classes, t.log));
  EXPECT_EQ(t.log.Text(),
            "Error: Not enough memory for the result tables.\n"
            "..Reduce # Runs or the Rare/Infrequent Cutoff.\n");
  EXPECT_TRUE(t.results.Counts.empty());
  EXPECT_TRUE(t.stats.CountMean.empty());
}

TEST(ResetResults, ZeroesPerRunRecordsButKeepsStatistics) {
  Tables t;
  ASSERT_TRUE(AllocateResults(t.results, t.stats, 1, 2, 3, 3, t.log));
  // The braces fill Sobs, Sqd, Inds, Ubiq and Freq in that order.
  t.results.Counts[0][1] = {4, 1, 9, {1, 2, 3}, {0, 1, 1}};
  t.results.Estimates[0][1].Chao1 = 5;
  t.stats.Mean[1].Chao1 = 5;
  t.stats.CountMean[1].Sobs = 4;
  ResetResults(t.results);
  const CountRecord& c = t.results.Counts[0][1];
  EXPECT_EQ(c.Sobs + c.Sqd + c.Inds, 0.0);
  EXPECT_EQ(c.Ubiq, std::pmr::vector<double>(3, 0.0));
  EXPECT_EQ(c.Freq, std::pmr::vector<double>(3, 0.0));
  EXPECT_EQ(t.results.Estimates[0][1].Chao1, 0.0);
  EXPECT_EQ(t.stats.Mean[1].Chao1, 5.0);
  EXPECT_EQ(t.stats.CountMean[1].Sobs, 4.0);
}

// A sample variance divides by R - 1, which is zero for one run, so the variances must come out as
// 0 and not as NaN.
TEST(FinalizeCounts, OneRunGivesItsCountsAndKeepsZeroVariance) {
  Tables t;
  ASSERT_TRUE(AllocateResults(t.results, t.stats, 1, 2, 2, 3, t.log));
  t.results.Counts[0][0] = {3, 3, 5, {1, 3}, {1, 2, 1}};
  t.results.Counts[0][1] = {4, 1, 8, {0, 2}, {0, 1, 2}};
  t.stats.CountVar[1].Sobs = 0.0;
  FinalizeCounts(t.results, t.stats);
  for (int q = 0; q < 2; ++q) {
    const CountRecord& mean = t.stats.CountMean[q];
    const CountRecord& run = t.results.Counts[0][q];
    EXPECT_EQ(mean.Sobs, run.Sobs);
    EXPECT_EQ(mean.Sqd, run.Sqd);
    EXPECT_EQ(mean.Inds, run.Inds);
    EXPECT_EQ(mean.Ubiq, run.Ubiq);
    EXPECT_EQ(mean.Freq, run.Freq);
    const CountRecord& var = t.stats.CountVar[q];
    EXPECT_EQ(var.Sobs + var.Sqd + var.Inds, 0.0);
    EXPECT_EQ(var.Ubiq, std::pmr::vector<double>(2, 0.0));
    EXPECT_EQ(var.Freq, std::pmr::vector<double>(3, 0.0));
  }
}

TEST(FinalizeCounts, MeanAndSampleVarianceOfEveryField) {
  Tables t;
  ASSERT_TRUE(AllocateResults(t.results, t.stats, 3, 1, 2, 2, t.log));
  // Three runs with easy spreads: Sobs 1, 2, 6 has mean 3. Inds is ten times that, so its variance
  // is a hundred times 7. Freq holds 4, 5, 6 and 0, 1, 2, both with variance (1 + 0 + 1) / 2 = 1.
  t.results.Counts[0][0] = {1, 0, 10, {0, 1}, {4, 0}};
  t.results.Counts[1][0] = {2, 1, 20, {1, 2}, {5, 1}};
  t.results.Counts[2][0] = {6, 2, 60, {2, 6}, {6, 2}};
  FinalizeCounts(t.results, t.stats);
  const CountRecord& mean = t.stats.CountMean[0];
  const CountRecord& var = t.stats.CountVar[0];
  EXPECT_DOUBLE_EQ(mean.Sobs, 3.0);
  EXPECT_DOUBLE_EQ(var.Sobs, 7.0);  // (4 + 1 + 9) / 2
  EXPECT_DOUBLE_EQ(mean.Sqd, 1.0);
  EXPECT_DOUBLE_EQ(var.Sqd, 1.0);
  EXPECT_DOUBLE_EQ(mean.Inds, 30.0);
  EXPECT_DOUBLE_EQ(var.Inds, 700.0);
  EXPECT_DOUBLE_EQ(mean.Ubiq[1], 3.0);
  EXPECT_DOUBLE_EQ(var.Ubiq[1], 7.0);
  EXPECT_DOUBLE_EQ(mean.Freq[0], 5.0);
  EXPECT_DOUBLE_EQ(var.Freq[0], 1.0);
  EXPECT_DOUBLE_EQ(var.Freq[1], 1.0);
}

}  // namespace
}  // namespace tavo
