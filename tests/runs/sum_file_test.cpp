/*
 * Checks the text of the summary file, built by SumFileText from statistics that SetUp writes
 * directly, without any run being made. One test compares the whole text, so row order and column
 * widths are fixed by it; the other looks only for the parts that change with the number of runs,
 * the file name and CalcMMFitted.
 */
#include "runs/sum_file.h"

#include <gtest/gtest.h>

#include "runs/accuracy_slots.h"
#include "runs/result_tables.h"
#include "tests/support/data_and_settings.h"

namespace tavo {
namespace {

class SumFileTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    G.SobsTotal = 2;
    G.QdMax = 2;
    G.CalcMMFitted = true;
    ASSERT_TRUE(AllocateResults(results, stats, 3, 2, 2, 2, log));
    // Only index 1 is filled, the last of the two sample counts, because the rows of the summary
    // show the values at the full number of samples.
    stats.CountMean[1].Sobs = 2;
    stats.CountVar[1].Sobs = 0.5;
    for (const auto& slot : kAccuracySlots) {
      stats.Mean[1].*slot.member = 3;
      stats.Var[1].*slot.member = 1;
      stats.Dev[1].*slot.member = 1;
      stats.PDev[1].*slot.member = 50;
      stats.POver[1].*slot.member = 100;
      stats.QPClose.*slot.member = 50;
    }
    // In fixed notation with three decimals this needs 17 characters, more than the ten of a
    // field, so the row is expected to show 1.50e+12.
    stats.Mean[1].LN = 1.5e12;
    for (const auto& slot : kFitAccuracySlots) {
      stats.Fit[1].*slot.member = 4;
      stats.FitDev[1].*slot.member = 2;
      stats.FitPDev[1].*slot.member = 100;
      stats.FitQPClose.*slot.member = 50;
    }
    stats.Fit[1].F6m_P = -1;
  }

  DataAndSettings G;
  MessageLog log;
  RunResults results;
  RunStatistics stats;
};

// Here zeta is G.SobsTotal and the 2 samples are G.QdMax, while the 3 runs and temp0.out are
// arguments of SumFileText.
constexpr const char* kHead =
    "This is a TAVO summary file. See corresponding file temp0.out for options used.\n"
    "'Actual' number of species zeta=2\n"
    "The following statistics are calculated using all 2 samples.\n"
    "Extrapolation-based estimators calculated with fit to mean of all runs.\n"
    "--------------------------------------------------\n"
    "  Method  _____________Stats calculated over       3 runs_____________\n"
    "               RMean      RVar      RDev     RPDev    RPOver   QPClose\n"
    "-------------------------------------------------\n";

// Each value is right-aligned in ten characters and follows a label padded to ten, which puts it
// under its heading.
constexpr const char* kRow = "     3.000     1.000     1.000    50.000   100.000    50.000\n";
// The fits are made once, to the mean of all runs, so they have no variance and no share of runs
// over zeta; those two columns hold NA.
constexpr const char* kFitRow = "     4.000        NA     2.000   100.000        NA    50.000\n";

TEST_F(SumFileTextTest, LabelsAndFieldsLineUpUnderTheHeader) {
  std::string expected = kHead;
  expected += "Sobs           2.000     0.500\n";
  for (const char* label :
       {"Boot      ", "BO        ", "Chao1     ", "Chao2     ", "ACE       ", "ICE       ",
        "JK1       ", "JK2       ", "JK3       ", "JK4       ", "JK5       "})
    expected += std::string(label) + kRow;
  expected += "LN          1.50e+12     1.000     1.000    50.000   100.000    50.000\n";
  expected += std::string("F3m       ") + kFitRow;
  expected += std::string("F5m       ") + kFitRow;
  expected += "F6m           -1.000        NA     2.000   100.000        NA    50.000\n";
  expected += std::string("MMm       ") + kFitRow;
  expected += std::string("MMFm      ") + kFitRow;
  EXPECT_EQ(SumFileText(stats, G, G, 3, "temp0.out"), expected);
}

// The tables are still allocated for 3 runs; the 1 in the heading comes from the argument. Turning
// CalcMMFitted off drops the MMFm row and leaves MMm in place.
TEST_F(SumFileTextTest, OneRunPerFileAndNoFittedMichaelisMentenRow) {
  G.CalcMMFitted = false;
  const std::string text = SumFileText(stats, G, G, 1, "temp2.out");
  EXPECT_NE(text.find("See corresponding file temp2.out for options"), std::string::npos);
  EXPECT_NE(text.find("  Method  _____________Stats calculated over       1 runs___"),
            std::string::npos);
  EXPECT_NE(text.find("MMm       "), std::string::npos);
  EXPECT_EQ(text.find("MMFm"), std::string::npos);
}

}  // namespace
}  // namespace tavo
