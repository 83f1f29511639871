/*
 * Tests the CSV table that summarises the runs by sample count and estimator. FourRuns builds a
 * small result set whose statistics can be worked out by hand, and the tests check the quantile
 * rule, the text made from that set, and the file written from it. The last test covers a missing
 * folder and a full disk, where the log must hold one message and the path.
 */
#include "runs/curve_csv.h"

#include <gtest/gtest.h>

#include "tests/support/data_and_settings.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

// R's quantile(x, p) (type 7) for a few samples.
TEST(CurveCsvTest, Type7QuantilesMatchR) {
  // Type 7 interpolates at position (n - 1) * p of the sorted values: for 1, 2, 3, 4 and p = 0.025
  // that is 0.075, giving 1.075.
  const struct {
    std::vector<double> values;
    double p, expected;
  } cases[] = {
      {{4, 1, 3, 2}, 0.025, 1.075}, {{4, 1, 3, 2}, 0.975, 3.925}, {{7}, 0.025, 7}, {{7}, 0.975, 7},
      {{1, 10}, 0.5, 5.5},          {{5, 5, 5}, 0.975, 5},
  };
  for (auto c : cases) EXPECT_DOUBLE_EQ(c.expected, Type7Quantile(c.values, c.p));
}

RunResults FourRuns() {
  RunResults results;
  results.R = 4;
  results.Q = 2;
  results.Counts.assign(4, std::pmr::vector<CountRecord>(2));
  results.Estimates.assign(4, std::pmr::vector<EstimateRecord>(2));
  for (int r = 0; r < 4; ++r) {
    for (int q = 0; q < 2; ++q) {
      results.Counts[r][q].Sobs = 10.0 * (q + 1) + r;
      // The last run is infinite, so the summary must cope with a value that is not finite.
      results.Estimates[r][q].Chao1 = r == 3 ? 1.0 / 0.0 : 20.0 + r;
    }
  }
  return results;
}

TEST(CurveCsvTest, OneRowPerSampleCountAndEstimator) {
  const std::string text = CurveCsvText(FourRuns());
  const std::string header = "samples,estimator,mean,variance,sd,q025,q975\n";
  ASSERT_EQ(0u,
            text.find(header + "1,Sobs,11.5,1.66666666666667,1.29099444873581,10.075,12.925\n"));
  EXPECT_NE(std::string::npos, text.find("\n2,Sobs,21.5,1.66666666666667,"));
  // An infinite value makes the mean infinite and the variance inf - inf, hence nan. The lower
  // quantile lies between 20 and 21 and stays finite; the upper, at position 2.925, reaches into
  // the infinite value.
  EXPECT_NE(std::string::npos, text.find("\n1,Chao1,inf,nan,nan,20.075,inf\n"));
  EXPECT_NE(std::string::npos, text.find("\n1,Jack1,0,0,0,0,0\n"));
  // One header line, then for both sample counts one Sobs row and one row per estimator slot.
  EXPECT_EQ(1u + 2u * (1u + kEstimateSlots.size()),
            static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
}

TEST(CurveCsvTest, WrittenBesideTheOutFile) {
  TempDir dir;
  DataAndSettings G{};
  G.OutputName = (dir.Path() / "job").string();
  MessageLog log;
  ASSERT_TRUE(WriteCurveCsv(FourRuns(), G, 3, log));
  EXPECT_EQ(CurveCsvText(FourRuns()), ReadFile((dir.Path() / "job3_curve.csv").string()));
}

// Named once and listed as not written, in a missing folder and on a full
// disk (the tmpfs only: the table is put in place by a rename, which would
// replace a link to /dev/full rather than write through it).
TEST(CurveCsvTest, UnwritableTableIsNamedOnceAndListed) {
  FullFolder full(FullKind::kTmpfs);
  full.Fill();
  const std::string onFullDisk = (full.Path() / "job").string();
  const struct {
    std::string base;
    std::string message;
  } cases[] = {
      {"/no/such/dir/job", "Error opening file '/no/such/dir/job0_curve.csv' for writing.\n"},
      {onFullDisk, "Error writing file '" + onFullDisk + "0_curve.csv'.\n"},
  };
  for (const auto& c : cases) {
    if (c.base == onFullDisk && !full.SkipReason().empty()) continue;  // no tmpfs here
    DataAndSettings G{};
    G.OutputName = c.base;
    MessageLog log;
    EXPECT_FALSE(WriteCurveCsv(FourRuns(), G, 0, log));
    EXPECT_EQ(log.Text(), c.message);
    EXPECT_EQ(log.UnwrittenFiles(), std::vector<std::string>{c.base + "0_curve.csv"});
  }
}

}  // namespace
}  // namespace tavo
