/*
 * Checks the messages that explain why a plot is refused. Each case gives a check result and the
 * values to be worded, and the returned lines are joined and compared with the full text; kOk must
 * give no lines or only empty ones.
 */
#include "wording/plot_wording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

// Adds nothing between the lines, so the line feeds in the expected texts must come from the lines
// themselves.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

TEST(PlotWording, JaccardRefusalsNameTheKindAndTheReason) {
  const struct {
    JaccardCheck check;
    bool incidence;
    const char* text;
  } cases[] = {
      {JaccardCheck::kOk, true, ""},
      {JaccardCheck::kNoTable, true,
       "Can't plot Incidence-based Jaccard Distribution.\n"
       "A vector input file has no sample-by-species table.\n"},
      {JaccardCheck::kNotEnoughMemory, false,
       "Can't plot Abundance-based Jaccard Distribution.\n"
       "Not enough memory for 70000 x 70000 species pairs.\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Joined(JaccardProblemLines(c.check, c.incidence, 70000)), c.text);
}

TEST(PlotWording, SadRefusalsNameTheDistributionAndTheBase) {
  // The name carries its own trailing space, as it is put straight before "Species". Base 1.000001
  // needs seven significant digits; written with six it would read as 1.
  const struct {
    SadCheck check;
    const char* which;
    double base;
    const char* text;
  } cases[] = {
      {SadCheck::kOk, "Raw ", 2, ""},
      {SadCheck::kBaseNotAboveOne, "Raw ", 1,
       "Can't plot Raw Species Abundance Distribution.\n"
       "Log base must be a number greater than 1.\n"},
      {SadCheck::kTooManyClasses, "Shuffled ", 1.000001,
       "Can't plot Shuffled Species Abundance Distribution.\n"
       "Log base 1.000001 makes more than 10000 abundance classes.\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Joined(SadProblemLines(c.check, c.which, c.base)), c.text) << c.which << c.base;
}

}  // namespace
}  // namespace tavo
