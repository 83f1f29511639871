// The texts of a diversity analysis, compared whole where they are short.

#include "diversity/diversity_report.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/csv_number.h"

namespace tavo {
namespace {

DiversityResult Analyse(std::vector<std::int64_t> counts, DiversityOptions options) {
  RandomGenerator rng;
  rng.SeedGenerator(3);
  return AnalyseDiversity(MakeProfile(counts, DataKind::kAbundance), options, rng);
}

TEST(DiversityReportTest, NumbersAtFifteenDigitsWithInfAndNanSpelled) {
  EXPECT_EQ("0.181818181818182", CsvNumber(2.0 / 11.0));
  EXPECT_EQ("4", CsvNumber(4.0));
  EXPECT_EQ("inf", CsvNumber(std::numeric_limits<double>::infinity()));
  EXPECT_EQ("-inf", CsvNumber(-std::numeric_limits<double>::infinity()));
  // The sign bit of a NaN must not show, or the same undefined value could be written in two ways.
  EXPECT_EQ("nan", CsvNumber(-std::numeric_limits<double>::quiet_NaN()));
}

// All singletons: the Simpson asymptote is infinite and its SE undefined.
TEST(DiversityReportTest, WithoutBootstrapTheIntervalColumnsAreEmpty) {
  DiversityOptions options;
  options.orders = {0, 2};
  // The list ends at n = 4, so no neighbouring sizes are added and each order gives a single row.
  options.sizes = {4};
  options.replicates = 0;
  const DiversityResult r = Analyse({1, 1, 1, 1}, options);
  EXPECT_EQ(
      "order,m,method,estimate,lower,upper,coverage,coverage_lower,coverage_upper\n"
      "0,4,observed,4,,,0.181818181818182,,\n"
      "2,4,observed,4,,,0.181818181818182,,\n",
      CurvesCsv(r));
  // Only the bootstrap columns are blank: the chao row has an analytic SE and interval. With f1 =
  // 4 and f2 = 0, f0 = (3/4)(4 * 3/2) = 4.5, hence 8.5 for richness.
  EXPECT_EQ(
      "order,observed,estimate,se,lower,upper\n"
      "0,4,8.5,,,\n"
      "2,4,inf,,,\n"
      "chao,4,8.5,5.27514984454024,4.72729055589125,31.8430674452866\n",
      AsymptoticCsv(r));
}

TEST(DiversityReportTest, InfiniteReplicatesLeaveTheSpreadUndefined) {
  DiversityOptions options;
  options.orders = {2};
  options.replicates = 10;
  const DiversityResult r = Analyse({1, 1, 1, 1}, options);
  // A deviation from an infinite mean is inf - inf, which is NaN. It has to be printed as nan,
  // since a blank would mean that no bootstrap was run. The newlines on both sides pin the whole
  // row.
  EXPECT_NE(std::string::npos, AsymptoticCsv(r).find("\n2,4,inf,nan,nan,nan\n"));
}

// Targets in (0, 1) are always reachable (without singletons C(n) is 1
// already), so an unreachable row is made by hand.
TEST(DiversityReportTest, CoverageRowsSayWhenATargetIsOutOfReach) {
  DiversityOptions options;
  options.orders = {0};
  options.coverageTargets = {0.5};
  options.replicates = 0;
  DiversityResult r = Analyse({5, 3, 1, 1, 1}, options);
  // Only the target is set, so the nan fields and the order 0 in the expected row come from the
  // defaults of the type.
  CoverageBasedRow unreachable;
  unreachable.target = 0.99;
  r.coverageBased.push_back(unreachable);
  // The first row is built from the result's own numbers, so this comparison pins the layout and
  // the method names; the coverage reached is checked separately below.
  EXPECT_EQ(
      "order,target,m,method,estimate,lower,upper,coverage\n"
      "0,0.5," +
          CsvNumber(r.coverageBased[0].size) + ",rarefaction," +
          CsvNumber(r.coverageBased[0].estimate.value) + ",,," +
          CsvNumber(r.coverageBased[0].coverage) +
          "\n"
          "0,0.99,nan,not reachable,nan,,,nan\n",
      CoverageCsv(r));
  EXPECT_NEAR(0.5, r.coverageBased[0].coverage, 1e-12);
  EXPECT_NE(std::string::npos, DiversitySummary(r).find("Coverage 0.99 is not reachable.\n"));
}

TEST(DiversityReportTest, SummaryGivesTheDataAndTheAsymptoticTable) {
  DiversityOptions options;
  options.replicates = 0;
  const DiversityResult r = Analyse({5, 3, 1, 1, 1}, options);
  // By hand: n = 11, f1 = 3, f2 = 0, so f0 = (10/11)(3 * 2/2) = 2.72727 and the coverage is 1 -
  // (3/11)(10/11) = 0.752066. Simpson is 121/37 observed and 110/26 in the limit.
  EXPECT_EQ(
      "Abundance data\n"
      "  Individuals (n): 11\n"
      "  Observed species: 5\n"
      "  Sample coverage: 0.752066\n"
      "  f1..f10: 3 0 1 0 1 0 0 0 0 0\n"
      "Asymptotic estimates (no bootstrap):\n"
      "  Diversity               Observed    Estimate          SE       Lower       Upper\n"
      "  Species richness               5     7.72727\n"
      "  Shannon diversity        3.92243     5.62771\n"
      "  Simpson diversity        3.27027     4.23077\n"
      "  Chao1 (analytic)               5     7.72727     4.00716      5.3333     27.3162\n",
      DiversitySummary(r));
}

}  // namespace
}  // namespace tavo
