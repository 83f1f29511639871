/*
 * Builds a page of check boxes, number boxes and one list, and copies their state into an
 * AdvancedPageValues. The constructor lays out the groups from top to bottom, each Make function
 * creating the member widgets it shows, and then fills them from default values. Exchange later
 * reads the widgets back: the switches and the list by plain assignment, the two numbers through a
 * FieldExchange that gathers bad entries. A new option therefore has to be added in step to a Make
 * function, ShowInitialValues and Exchange.
 */
#include "app/advanced_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/field_exchange.h"
#include "app/page_layout.h"

namespace tavo {

// The simple method is Chao and Lee's (1992) coverage estimator with the
// coefficient of variation of the rare classes, without recalculation.
QStringList AceIceMethodLabels() {
  // The position of a label is its meaning: ShowInitialValues casts an AceIceMethod to a list
  // index and Exchange casts the index back. Reordering these texts without the enum would
  // silently select another method.
  return {QStringLiteral("Simple (Chao & Lee 1992)"), QStringLiteral("Recalc Coverage"),
          QStringLiteral("Recalc CV"), QStringLiteral("Recalc Coverage and CV")};
}

// The Make calls come before ShowInitialValues because they create the widgets it writes to; until
// then the member pointers are uninitialized.
AdvancedPage::AdvancedPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  SetCompactMargins(layout);
  layout->addWidget(MakeTopControls());
  layout->addWidget(MakeBurnhamOvertonGroup());
  layout->addWidget(MakeTestMethodsGroup());
  layout->addWidget(MakeAceIceGroup());
  layout->addWidget(MakeOutputGroup());
  layout->addStretch(1);
  ShowInitialValues();
}

// The widget is made without a parent and gets its owner when the constructor adds it to the
// page's layout; the group functions below work the same way.
QWidget* AdvancedPage::MakeTopControls() {
  auto* top = new QWidget;
  auto* grid = new QGridLayout(top);
  SetCompactMargins(grid);
  only_pooled_ = new QCheckBox(QStringLiteral("Shuffle only pooled"));
  force_inds_ = MakeNumberBox(10);
  incidences_only_ = new QCheckBox(QStringLiteral("Shuffle incidences only"));
  // The check boxes span three columns, so their long texts don't widen the label column and push
  // the number box aside.
  grid->addWidget(only_pooled_, 0, 0, 1, 3);
  AddLabelledBox(grid, 1, QStringLiteral("Force # Inds"), force_inds_);
  grid->addWidget(incidences_only_, 2, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  return top;
}

QWidget* AdvancedPage::MakeBurnhamOvertonGroup() {
  // The doubled ampersand shows as one; a single one would mark a keyboard shortcut.
  auto* group = new QGroupBox(QStringLiteral("Burnham && Overton"));
  auto* layout = new QVBoxLayout(group);
  SetCompactMargins(layout);
  interpolate_ = new QCheckBox(QStringLiteral("Interpolate between jackknife orders"));
  layout->addWidget(interpolate_);
  return group;
}

QWidget* AdvancedPage::MakeTestMethodsGroup() {
  auto* group = new QGroupBox(QStringLiteral("Test methods"));
  auto* layout = new QVBoxLayout(group);
  SetCompactMargins(layout);
  f3f5f6_ = new QCheckBox(QStringLiteral("Calc F3, F5, F6 estimators"));
  mm_fitted_ = new QCheckBox(QStringLiteral("Calc MM Fitted"));
  layout->addWidget(f3f5f6_);
  layout->addWidget(mm_fitted_);
  return group;
}

QWidget* AdvancedPage::MakeAceIceGroup() {
  auto* group = new QGroupBox(QStringLiteral("ACE/ICE"));
  auto* grid = new QGridLayout(group);
  SetCompactMargins(grid);
  cutoff_ = MakeNumberBox(10);
  AddLabelledBox(grid, 0, QStringLiteral("Rare/Infrequent Cutoff"), cutoff_);
  method_ = new QComboBox;
  method_->setAccessibleName(QStringLiteral("Method"));
  method_->addItems(AceIceMethodLabels());
  auto* label = new QLabel(QStringLiteral("Method"));
  label->setBuddy(method_);
  grid->addWidget(label, 1, 0);
  grid->addWidget(method_, 1, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  return group;
}

QWidget* AdvancedPage::MakeOutputGroup() {
  auto* group = new QGroupBox(QStringLiteral("Output File Options"));
  auto* layout = new QVBoxLayout(group);
  SetCompactMargins(layout);
  separate_files_ = new QCheckBox(QStringLiteral("Separate output file for each run"));
  summary_file_ = new QCheckBox(QStringLiteral("Output summary file (.SUM)"));
  other_files_ = new QCheckBox(QStringLiteral("Save other output files (.vec,.prn,.sad,.dbg)"));
  curve_csv_ = new QCheckBox(QStringLiteral("Tidy curve table (_curve.csv)"));
  layout->addWidget(separate_files_);
  layout->addWidget(summary_file_);
  layout->addWidget(other_files_);
  layout->addWidget(curve_csv_);
  return group;
}

// The defaults come from a default-constructed AdvancedPageValues, so the page holds no second
// copy of them that could drift away.
void AdvancedPage::ShowInitialValues() {
  const AdvancedPageValues initial;
  only_pooled_->setChecked(initial.ShuffleOnlyPooled);
  force_inds_->setText(QString::number(initial.ForceInds));
  incidences_only_->setChecked(initial.ShuffleIncidencesOnly);
  interpolate_->setChecked(initial.Interpolate);
  f3f5f6_->setChecked(initial.CalcF3F5F6);
  mm_fitted_->setChecked(initial.CalcMMFitted);
  cutoff_->setText(QString::number(initial.RareInfreqCut));
  method_->setCurrentIndex(static_cast<int>(initial.AceIce));
  separate_files_->setChecked(initial.SeparateOutputFiles);
  summary_file_->setChecked(initial.SummaryFile);
  other_files_->setChecked(initial.SaveOtherFiles);
  curve_csv_->setChecked(initial.CurveCsv);
}

void AdvancedPage::Exchange(AdvancedPageValues& values, FieldExchange& exchange) {
  values.ShuffleOnlyPooled = only_pooled_->isChecked();
  values.ShuffleIncidencesOnly = incidences_only_->isChecked();
  values.Interpolate = interpolate_->isChecked();
  values.CalcF3F5F6 = f3f5f6_->isChecked();
  values.CalcMMFitted = mm_fitted_->isChecked();
  // The list is filled once and is not editable, so the index runs from 0 to 3, one for each
  // label.
  values.AceIce = static_cast<AceIceMethod>(method_->currentIndex());
  values.SeparateOutputFiles = separate_files_->isChecked();
  values.SummaryFile = summary_file_->isChecked();
  values.SaveOtherFiles = other_files_->isChecked();
  values.CurveCsv = curve_csv_->isChecked();
  exchange.Int(force_inds_, values.ForceInds);
  // The cutoff is passed with its permitted range, while the number of individuals above goes
  // without explicit bounds.
  exchange.Int(cutoff_, values.RareInfreqCut, kMinRareInfreqCut, kMaxRareInfreqCut);
}

bool AdvancedPage::TakeValues(AdvancedPageValues& values) { return TakePageValues(*this, values); }

}  // namespace tavo
