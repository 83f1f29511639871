/*
 * Drives the page's controls by clicks and typed text, as a user would, and checks what they show
 * and what the page hands over. The table of cases replays a list of clicks on a fresh page and
 * compares a snapshot of the enabled and checked states with the expected one. The separate test
 * fills in the page and reads it back through TakeValues.
 */
#include "app/actions_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <string>
#include <vector>

#include "tests/app/qt_test_support.h"

namespace tavo {
namespace {

// The entries after kShufInds must follow the order of ShuffleMethod, because Apply turns a click
// into a method by subtracting kRetain: kPatchy is 3, less 1 gives method 2.
enum Click { kShufInds, kRetain, kIID, kPatchy, kAggregated, kExchangeable };

// The cases fill these fields by position, so their order is part of the table below.
struct ControlStates {
  bool radiosEnabled;
  bool pEnabled;
  bool kEnabled;
  bool replacementEnabled;
  bool replacementChecked;
  bool operator==(const ControlStates&) const = default;
};

// GoogleTest prints the states with this when a comparison fails; without it the message would
// show raw bytes.
std::ostream& operator<<(std::ostream& out, const ControlStates& s) {
  return out << "{radios " << s.radiosEnabled << ", p " << s.pEnabled << ", k " << s.kEnabled
             << ", replacement enabled " << s.replacementEnabled << " checked "
             << s.replacementChecked << "}";
}

struct EnablingCase {
  const char* name;
  std::vector<Click> clicks;
  ControlStates expected;
};

// The five radios are folded into one flag that is true only if all are enabled, so a single
// disabled radio reads the same as all five disabled.
ControlStates StatesOf(const ActionsPage& page) {
  bool radios = true;
  for (int m = 0; m < 5; ++m)
    radios = radios && page.MethodRadio(static_cast<ShuffleMethod>(m))->isEnabled();
  return {radios, page.PatchinessBox()->isEnabled(), page.AggregationBox()->isEnabled(),
          page.ReplacementBox()->isEnabled(), page.ReplacementBox()->isChecked()};
}

void Apply(ActionsPage& page, Click click) {
  if (click == kShufInds) {
    // click() toggles the box, so a second kShufInds in a list switches shuffling off again. Qt
    // ignores click() on a disabled button, which the DisabledRadioIgnoresClicks case relies on.
    page.ShuffleIndividualsBox()->click();
  } else {
    page.MethodRadio(static_cast<ShuffleMethod>(click - kRetain))->click();
  }
}

class EnablingRules : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(EnablingRules, ClicksLeaveTheControlsInTheirStates) {
  // A new page for each case, so no state carries over and the clicks start from the AtStart row.
  ActionsPage page;
  for (Click click : GetParam().clicks) Apply(page, click);
  EXPECT_EQ(StatesOf(page), GetParam().expected);
}

// {radios, p, k, replacement enabled, replacement checked}
INSTANTIATE_TEST_SUITE_P(
    ActionsPage, EnablingRules,
    ::testing::Values(
        EnablingCase{"AtStart", {}, {false, false, false, false, true}},
        EnablingCase{"ShuffleIndividualsOn", {kShufInds}, {true, false, false, true, true}},
        EnablingCase{"Patchy", {kShufInds, kPatchy}, {true, true, false, false, true}},
        EnablingCase{"Aggregated", {kShufInds, kAggregated}, {true, false, true, false, true}},
        EnablingCase{"AggregatedKeepsPBox",
                     {kShufInds, kPatchy, kAggregated},
                     {true, true, true, false, true}},
        EnablingCase{
            "Exchangeable", {kShufInds, kExchangeable}, {true, false, false, false, false}},
        EnablingCase{"IIDAfterExchangeable",
                     {kShufInds, kExchangeable, kIID},
                     {true, false, false, true, false}},
        EnablingCase{
            "RetainAfterPatchy", {kShufInds, kPatchy, kRetain}, {true, false, false, true, true}},
        EnablingCase{"ShuffleIndividualsOff",
                     {kShufInds, kPatchy, kShufInds},
                     {false, false, false, false, true}},
        EnablingCase{"RecheckWithPatchy",
                     {kShufInds, kPatchy, kShufInds, kShufInds},
                     {true, true, false, false, true}},
        EnablingCase{"RecheckWithExchangeable",
                     {kShufInds, kExchangeable, kShufInds, kShufInds},
                     {true, false, false, false, false}},
        EnablingCase{"DisabledRadioIgnoresClicks", {kPatchy}, {false, false, false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ActionsPage, TakesTheValuesTheControlsShow) {
  ActionsPage page;
  page.ShuffleSamplesBox()->click();
  page.ShuffleIndividualsBox()->click();
  // Has to come after the click on the shuffle individuals box: until then the radios are disabled
  // and the click would be lost.
  page.MethodRadio(ShuffleMethod::kMakeAggregated)->click();
  // The blanks around the number check that they are tolerated when the text is read as 0.25.
  page.AggregationBox()->setText(QStringLiteral(" 0.25 "));
  page.RunsBox()->setText(QStringLiteral("3"));
  page.SeedBox()->setText(QStringLiteral("12345"));
  page.OutputBox()->setText(QStringLiteral("survey"));

  ActionsPageValues values;
  // Nothing below is worth checking if the values were refused, so the test ends here in that
  // case.
  ASSERT_TRUE(page.TakeValues(values));
  EXPECT_TRUE(values.ShuffleSampleOrder);
  EXPECT_TRUE(values.ShuffleIndividuals);
  EXPECT_EQ(values.Method, ShuffleMethod::kMakeAggregated);
  EXPECT_DOUBLE_EQ(values.AggregNB_k, 0.25);
  // The replacement box was never clicked. It starts checked and keeps its mark while the
  // aggregated method disables it, and the mark is what is taken.
  EXPECT_TRUE(values.SampleWithReplacement);
  EXPECT_EQ(values.Runs, 3);
  EXPECT_EQ(values.SeedText, "12345");
  EXPECT_EQ(values.OutputName, "survey");
}

}  // namespace
}  // namespace tavo
