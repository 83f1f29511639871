#include "app/field_exchange.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>
#include <string>

#include "app/actions_page.h"
#include "app/advanced_page.h"
#include "tests/app/qt_test_support.h"

namespace tavo {
namespace {

struct ExchangeCase {
  const char* name;
  bool advanced;  // the box is on the Advanced Options page, else on Actions
  std::function<QLineEdit*(ActionsPage&, AdvancedPage&)> box;
  const char* text;
  const char* message;  // "" when the entry is accepted
};

QLineEdit* Cutoff(ActionsPage&, AdvancedPage& o) { return o.CutoffBox(); }
QLineEdit* Force(ActionsPage&, AdvancedPage& o) { return o.ForceIndsBox(); }
QLineEdit* Patchiness(ActionsPage& a, AdvancedPage&) { return a.PatchinessBox(); }
QLineEdit* NbK(ActionsPage& a, AdvancedPage&) { return a.AggregationBox(); }
QLineEdit* Runs(ActionsPage& a, AdvancedPage&) { return a.RunsBox(); }

// Each message names the field it refuses.
constexpr const char* kCutoffMessage =
    "Rare/Infrequent Cutoff: Please enter an integer between 5 and 2147483647.";
constexpr const char* kPatchinessMessage =
    "Make patchy w/p=: Please enter a number between 0 and 1.";
constexpr const char* kNbKMessage =
    "Make aggregated w/neg. binom. k=: Please enter a number between 1e-07 and 1e+308.";
constexpr const char* kForceMessage = "Force # Inds: Please enter an integer.";
constexpr const char* kRunsMessage = "# Runs: Please enter an integer.";

class RangeChecks : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(RangeChecks, ReportBadEntriesInTheStandardMessageBox) {
  const ExchangeCase& c = GetParam();
  ActionsPage actions;
  AdvancedPage advanced;
  QLineEdit* box = c.box(actions, advanced);
  box->setText(QString::fromUtf8(c.text));

  QString shown;
  testing::AnswerNextMessageBox(&shown);
  ActionsPageValues a;
  AdvancedPageValues o;
  const bool ok = c.advanced ? advanced.TakeValues(o) : actions.TakeValues(a);

  EXPECT_EQ(ok, *c.message == '\0');
  EXPECT_EQ(shown.toStdString(), c.message);
  if (!ok) {
    EXPECT_EQ(box->selectedText(), box->text());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RangeChecks,
    ::testing::Values(
        ExchangeCase{"CutoffAtMinimum", true, Cutoff, "5", ""},
        ExchangeCase{"CutoffBelowMinimum", true, Cutoff, "4", kCutoffMessage},
        ExchangeCase{"CutoffNotANumber", true, Cutoff, "ten", kCutoffMessage},
        ExchangeCase{"CutoffBeyond32Bits", true, Cutoff, "2147483648", kCutoffMessage},
        ExchangeCase{"CutoffWithBlanks", true, Cutoff, " 12 ", ""},
        ExchangeCase{"ForceFraction", true, Force, "1.5", kForceMessage},
        ExchangeCase{"ForceEmpty", true, Force, "", kForceMessage},
        ExchangeCase{"ForceNegativeTakenForValidation", true, Force, "-2", ""},
        ExchangeCase{"PatchinessOne", false, Patchiness, "1", ""},
        ExchangeCase{"PatchinessAboveOne", false, Patchiness, "1.5", kPatchinessMessage},
        ExchangeCase{"PatchinessNegative", false, Patchiness, "-0.1", kPatchinessMessage},
        ExchangeCase{"NbKZero", false, NbK, "0", kNbKMessage},
        ExchangeCase{"NbKExponent", false, NbK, "1e-7", ""},
        ExchangeCase{"NbKInfinite", false, NbK, "inf", kNbKMessage},
        ExchangeCase{"RunsNotANumber", false, Runs, "many", kRunsMessage},
        ExchangeCase{"RunsTrailingText", false, Runs, "10x", kRunsMessage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldExchange, StopsAtTheBadBoxAndLeavesLaterValuesUntaken) {
  ActionsPage page;
  page.PatchinessBox()->setText(QStringLiteral("2"));
  page.RunsBox()->setText(QStringLiteral("50"));
  QString shown;
  testing::AnswerNextMessageBox(&shown);
  ActionsPageValues values;
  values.Runs = 7;
  EXPECT_FALSE(page.TakeValues(values));
  EXPECT_EQ(values.Runs, 7);
  EXPECT_EQ(shown.toStdString(), kPatchinessMessage);
}

}  // namespace
}  // namespace tavo
