/*
 * Checks how the Actions and Advanced Options pages accept or refuse what is typed into their edit
 * boxes. A table of cases drives one parameterized test: each case picks a box, sets its text,
 * then calls TakeValues on the page that owns the box and compares the message shown with the
 * expected one. Two further tests fill several boxes of one Actions page to see what a refusal
 * does to the structure passed in. The answer to the message box has to be arranged before
 * TakeValues is called.
 */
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

// One row of the table. The box is given as a function because the pages are built anew inside the
// test, so no pointer to a box exists yet when the table is made.
struct ExchangeCase {
  const char* name;
  bool advanced;  // the box is on the Advanced Options page, else on Actions
  std::function<QLineEdit*(ActionsPage&, AdvancedPage&)> box;
  const char* text;
  const char* message;  // "" when the entry is accepted
};

// The selectors share one signature to fit ExchangeCase::box; each leaves the page it does not
// need unnamed.
QLineEdit* Cutoff(ActionsPage&, AdvancedPage& o) { return o.CutoffBox(); }
QLineEdit* Force(ActionsPage&, AdvancedPage& o) { return o.ForceIndsBox(); }
QLineEdit* Patchiness(ActionsPage& a, AdvancedPage&) { return a.PatchinessBox(); }
QLineEdit* NbK(ActionsPage& a, AdvancedPage&) { return a.AggregationBox(); }
QLineEdit* Runs(ActionsPage& a, AdvancedPage&) { return a.RunsBox(); }
QLineEdit* Seed(ActionsPage& a, AdvancedPage&) { return a.SeedBox(); }
QLineEdit* Output(ActionsPage& a, AdvancedPage&) { return a.OutputBox(); }

// Each message names the field it refuses.
constexpr const char* kCutoffMessage =
    "Rare/Infrequent Cutoff: Please enter an integer between 5 and 2147483647.";
constexpr const char* kPatchinessMessage =
    "Make patchy w/p=: Please enter a number between 0 and 1.";
// The lower bound itself is accepted, as the case with 1e-7 shows, while 0 and inf are refused.
constexpr const char* kNbKMessage =
    "Make aggregated w/neg. binom. k=: Please enter a number between 1e-07 and 1e+308.";
// No range is named, since a negative number such as -2 is accepted here; 1.5 and an empty box are
// refused.
constexpr const char* kForceMessage = "Force # Inds: Please enter an integer.";
constexpr const char* kRunsMessage = "# Runs: Please enter an integer between 1 and 2147483647.";
constexpr const char* kSeedMessage =
    "Random Seed: Please enter a whole number between 0 and 4294967295.";
constexpr const char* kOutputNameMessage =
    "Output File: Please enter a file name of 1 to 256 characters.";
constexpr const char* kOutputFolderMessage =
    "Output File: The folder /no-such-folder/runs does not exist; please enter a name in a "
    "folder that does.";

// One character over the 256 allowed. It lives at namespace scope because the table stores only
// the pointer from c_str().
const std::string kLongName(257, 'a');

class RangeChecks : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(RangeChecks, ReportBadEntriesInTheStandardMessageBox) {
  const ExchangeCase& c = GetParam();
  ActionsPage actions;
  AdvancedPage advanced;
  QLineEdit* box = c.box(actions, advanced);
  box->setText(QString::fromUtf8(c.text));

  QString shown;
  // An accepted entry opens no box, so shown stays empty and equals the "" of its case.
  testing::AnswerNextMessageBox(&shown);
  ActionsPageValues a;
  AdvancedPageValues o;
  const bool ok = c.advanced ? advanced.TakeValues(o) : actions.TakeValues(a);

  // For the text 5 the expected message is empty, so ok must be true; for 4 it starts with R, so
  // ok must be false.
  EXPECT_EQ(ok, *c.message == '\0');
  EXPECT_EQ(shown.toStdString(), c.message);
  // A refused entry is left fully selected, so that typing replaces it. For an empty entry both
  // sides are empty.
  if (!ok) {
    EXPECT_EQ(box->selectedText(), box->text());
  }
}

// The cases sit close to the limits: 2147483648 and 4294967296 are one more than the largest
// cutoff and seed. The last argument names each test after its case, so the names must be unique
// and free of blanks.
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
        ExchangeCase{"RunsTrailingText", false, Runs, "10x", kRunsMessage},
        ExchangeCase{"RunsZero", false, Runs, "0", kRunsMessage},
        ExchangeCase{"RunsBeyond32Bits", false, Runs, "99999999999", kRunsMessage},
        ExchangeCase{"RunsOne", false, Runs, "1", ""},
        ExchangeCase{"SeedLargest", false, Seed, "4294967295", ""},
        ExchangeCase{"SeedBeyond32Bits", false, Seed, "4294967296", kSeedMessage},
        ExchangeCase{"SeedNegative", false, Seed, "-5", kSeedMessage},
        ExchangeCase{"OutputEmpty", false, Output, "", kOutputNameMessage},
        ExchangeCase{"OutputTooLong", false, Output, kLongName.c_str(), kOutputNameMessage},
        ExchangeCase{"OutputInMissingFolder", false, Output, "/no-such-folder/runs/temp",
                     kOutputFolderMessage},
        ExchangeCase{"OutputInExistingFolder", false, Output, "/tmp/temp", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A refusal names every bad box at once, takes nothing, and leaves the
// focus in the first bad box.
TEST(FieldExchange, NamesEveryBadBoxInOneMessageAndTakesNothing) {
  ActionsPage page;
  page.RunsBox()->setText(QStringLiteral("0"));
  page.SeedBox()->setText(QStringLiteral("4294967296"));
  page.OutputBox()->setText(QString());
  QString shown;
  testing::AnswerNextMessageBox(&shown);
  ActionsPageValues values;
  // Values unlike those in the boxes, so that a write by the refused call would show.
  values.Runs = 7;
  values.SeedText = "42";
  EXPECT_FALSE(page.TakeValues(values));
  EXPECT_EQ(shown.toStdString(),
            std::string(kRunsMessage) + "\n" + kSeedMessage + "\n" + kOutputNameMessage);
  EXPECT_EQ(values.Runs, 7);
  EXPECT_EQ(values.SeedText, "42");
  // The test never sets OutputName, so this is the structure's own starting value, not the emptied
  // box.
  EXPECT_EQ(values.OutputName, "temp");
  EXPECT_EQ(page.RunsBox()->selectedText(), QStringLiteral("0"));
}

TEST(FieldExchange, StopsAtTheBadBoxAndLeavesLaterValuesUntaken) {
  ActionsPage page;
  // Only this entry is bad: 50 is a valid number of runs, yet Runs must stay 7.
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
