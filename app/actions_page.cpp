/*
 * Builds the controls for loading, shuffling and running, and keeps their enabled state in step
 * with the chosen shuffling method. Clicks on the shuffle box and the method radios go through two
 * rule methods; the load, run and stop buttons only emit signals for the owner to act on. Exchange
 * reads the controls into a values structure and reports bad entries. Setting a control from code
 * does not trigger the rules, so ApplyEnablingRules must follow such changes.
 */
#include "app/actions_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/field_exchange.h"
#include "app/page_layout.h"
#include "tavo/settings.h"

namespace tavo {
namespace {

// The reports' base name, as the settings hold it.
constexpr int kMaxOutputNameLength = 256;

// The reports go where the name points, so its folder must exist before
// the work starts rather than be found missing after all the runs.
void ExchangeOutputName(QLineEdit* box, FieldExchange& exchange) {
  const QString name = box->text();
  // An empty name stops here with its own message, because the folder check below would resolve it
  // to some folder and say nothing useful about the name.
  if (name.isEmpty() || name.size() > kMaxOutputNameLength) {
    exchange.Require(box, false,
                     QStringLiteral("Please enter a file name of 1 to %1 characters.")
                         .arg(kMaxOutputNameLength));
    return;
  }
  // A name without a folder is resolved against the working directory, so "out" checks that
  // directory and "results/out" checks its subfolder "results".
  const QString folder = QFileInfo(name).absolutePath();
  exchange.Require(box, QFileInfo(folder).isDir(),
                   QStringLiteral("The folder %1 does not exist; please enter a name in a "
                                  "folder that does.")
                       .arg(QDir::toNativeSeparators(folder)));
}

}  // namespace

// The initial values come last because they set controls that both groups must have created. The
// shuffling group has the stretch and takes the spare height.
ActionsPage::ActionsPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  SetCompactMargins(layout);
  layout->addWidget(MakeInputGroup());
  layout->addWidget(MakeShufflingGroup(), 1);
  ShowInitialValues();
}

QWidget* ActionsPage::MakeInputGroup() {
  auto* group = new QGroupBox(QStringLiteral("Input File"));
  auto* layout = new QVBoxLayout(group);
  SetCompactMargins(layout);
  load_ = new QPushButton(QStringLiteral("&Load Input File..."));
  status_ = new QLabel;
  status_->setAlignment(Qt::AlignCenter);
  status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Reserves two lines of text plus 6 pixels, so a status of one or two lines keeps the same
  // height: with a line height of 16 that is 38 pixels.
  status_->setMinimumHeight(2 * status_->fontMetrics().height() + 6);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(load_, 0, Qt::AlignHCenter);
  layout->addWidget(status_);
  // Signal to signal: the page does not load anything itself.
  connect(load_, &QPushButton::clicked, this, &ActionsPage::LoadRequested);
  return group;
}

QWidget* ActionsPage::MakeShufflingGroup() {
  // The doubled ampersand shows as one; a single one would mark a keyboard shortcut.
  auto* group = new QGroupBox(QStringLiteral("Shuffling && Estimation"));
  auto* layout = new QVBoxLayout(group);
  SetCompactMargins(layout);
  shuffle_samples_ = new QCheckBox(QStringLiteral("Shuffle sample order"));
  shuffle_individuals_ = new QCheckBox(QStringLiteral("Shuffle individuals"));
  layout->addWidget(shuffle_samples_);
  layout->addWidget(shuffle_individuals_);
  layout->addLayout(MakeMethodGrid());

  auto* boxes = new QGridLayout;
  boxes->setContentsMargins(0, 4, 0, 0);
  boxes->setSpacing(2);
  runs_ = MakeNumberBox(10);
  seed_ = MakeNumberBox(10);
  output_ = new QLineEdit;
  AddLabelledBox(boxes, 0, QStringLiteral("# Runs"), runs_);
  AddLabelledBox(boxes, 1, QStringLiteral("Random Seed"), seed_);
  AddLabelledBox(boxes, 2, QStringLiteral("Output File"), output_);
  boxes->setColumnStretch(2, 1);
  layout->addLayout(boxes);
  layout->addStretch(1);
  run_ = new RunStopButton(QStringLiteral("&Run"), QStringLiteral("&Stop"));
  layout->addWidget(run_, 0, Qt::AlignRight);

  // clicked comes from the user's action and not from setChecked, so filling the page from stored
  // values does not run the rule.
  connect(shuffle_individuals_, &QCheckBox::clicked, this,
          &ActionsPage::OnShuffleIndividualsClicked);
  connect(run_, &RunStopButton::StartClicked, this, &ActionsPage::RunRequested);
  connect(run_, &RunStopButton::StopClicked, this, &ActionsPage::StopRequested);
  return group;
}

// The five methods and "Sample w/rplcmnt", indented under "Shuffle
// individuals"; the patchy and aggregated radios carry their parameter boxes.
QGridLayout* ActionsPage::MakeMethodGrid() {
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  // The order must follow the values of ShuffleMethod: the index serves as the grid row, the
  // button id and, by cast, the method.
  const char* labels[5] = {"Retain sample sizes", "Make samples IID", "Make patchy w/p=",
                           "Make aggregated w/neg. binom. k=", "Make samples exchangeable"};
  // Makes the radios exclusive; the page owns the group.
  auto* radios = new QButtonGroup(this);
  for (int m = 0; m < 5; ++m) {
    methods_[m] = new QRadioButton(QString::fromLatin1(labels[m]));
    radios->addButton(methods_[m], m);
    // The two methods with a parameter span one column, leaving column 2 of their row for the
    // number box; the others span both.
    grid->addWidget(methods_[m], m, 1, 1,
                    m == static_cast<int>(ShuffleMethod::kMakePatchy) ||
                            m == static_cast<int>(ShuffleMethod::kMakeAggregated)
                        ? 1
                        : 2);
    // Captured by value, since m has moved on by the time a click arrives.
    const auto method = static_cast<ShuffleMethod>(m);
    connect(methods_[m], &QRadioButton::clicked, this, [this, method] { ApplyMethodRule(method); });
  }
  patchiness_ = MakeNumberBox(5);
  aggregation_ = MakeNumberBox(5);
  // The caption belongs to the radio, so the number box needs a name of its own for screen
  // readers.
  patchiness_->setAccessibleName(QStringLiteral("Make patchy w/p="));
  aggregation_->setAccessibleName(QStringLiteral("Make aggregated w/neg. binom. k="));
  grid->addWidget(patchiness_, static_cast<int>(ShuffleMethod::kMakePatchy), 2);
  grid->addWidget(aggregation_, static_cast<int>(ShuffleMethod::kMakeAggregated), 2);
  replacement_ = new QCheckBox(QStringLiteral("Sample w/rplcmnt"));
  // Row 5 follows the radios in rows 0 to 4; column 0 stays empty and only makes the indent.
  grid->addWidget(replacement_, 5, 1, 1, 2);
  grid->setColumnMinimumWidth(0, IndentWidth(this));
  grid->setColumnStretch(1, 1);
  return grid;
}

// Shows the defaults of a fresh values structure. The default method must be one of the five with
// a radio, as its value indexes the array unchecked. The dependent controls start disabled
// whatever the shuffle default is; ApplyEnablingRules brings them in line with the boxes.
void ActionsPage::ShowInitialValues() {
  const ActionsPageValues initial;
  shuffle_samples_->setChecked(initial.ShuffleSampleOrder);
  shuffle_individuals_->setChecked(initial.ShuffleIndividuals);
  methods_[static_cast<int>(initial.Method)]->setChecked(true);
  patchiness_->setText(NumberText(initial.Patchiness));
  aggregation_->setText(NumberText(initial.AggregNB_k));
  replacement_->setChecked(initial.SampleWithReplacement);
  runs_->setText(QString::number(initial.Runs));
  seed_->setText(QString::fromStdString(initial.SeedText));
  output_->setText(QString::fromStdString(initial.OutputName));
  for (QRadioButton* radio : methods_) radio->setEnabled(false);
  patchiness_->setEnabled(false);
  aggregation_->setEnabled(false);
  replacement_->setEnabled(false);
}

void ActionsPage::Exchange(ActionsPageValues& values, FieldExchange& exchange) {
  values.ShuffleSampleOrder = shuffle_samples_->isChecked();
  values.ShuffleIndividuals = shuffle_individuals_->isChecked();
  values.Method = SelectedMethod();
  // A disabled box is read as well, so a tick forced by the method rules reaches the settings.
  values.SampleWithReplacement = replacement_->isChecked();
  // Both parameters go through the range check whichever method is selected.
  exchange.Double(patchiness_, values.Patchiness, kMinPatchiness, kMaxPatchiness);
  exchange.Double(aggregation_, values.AggregNB_k, kMinAggregNB_k, kMaxAggregNB_k);
  // "# Runs" 0 would quietly make one run: the box says what it takes.
  exchange.Int(runs_, values.Runs, 1);
  exchange.Text(seed_, values.SeedText);
  // The seed is parsed only to test it; the values keep the text as typed.
  exchange.Require(seed_, ParseSeedText(values.SeedText).has_value(),
                   QStringLiteral("Please enter a whole number between 0 and 4294967295."));
  exchange.Text(output_, values.OutputName);
  ExchangeOutputName(output_, exchange);
}

bool ActionsPage::TakeValues(ActionsPageValues& values) { return TakePageValues(*this, values); }

// Acts as if the shuffle box had just been clicked into the state it now has.
void ActionsPage::ApplyEnablingRules() {
  OnShuffleIndividualsClicked(shuffle_individuals_->isChecked());
}

void ActionsPage::SetStatus(const QString& text) { status_->setText(text); }

void ActionsPage::SetSeedText(const QString& text) { seed_->setText(text); }

ShuffleMethod ActionsPage::SelectedMethod() const {
  for (int m = 0; m < 5; ++m) {
    if (methods_[m]->isChecked()) return static_cast<ShuffleMethod>(m);
  }
  // Reached only when no radio is checked; ApplyMethodRule then changes nothing.
  return ShuffleMethod::kNone;
}

void ActionsPage::OnShuffleIndividualsClicked(bool checked) {
  if (checked) {
    // The radios are enabled first, then the selected method decides about the other boxes, so
    // ticking the shuffle box again restores the rule of the method chosen earlier.
    for (QRadioButton* radio : methods_) radio->setEnabled(true);
    const ShuffleMethod method = SelectedMethod();
    // Exchangeable placement left the replacement box unchecked and disabled.
    if (method != ShuffleMethod::kMakeSamplesExchangeable) ApplyMethodRule(method);
    return;
  }
  // Only the enabled state changes here: the selected method, the numbers and the replacement tick
  // survive for the next time shuffling is turned on.
  for (QRadioButton* radio : methods_) radio->setEnabled(false);
  patchiness_->setEnabled(false);
  aggregation_->setEnabled(false);
  replacement_->setEnabled(false);
}

// Patchy and aggregated placement are defined only for sampling with
// replacement, exchangeable placement only without; each method therefore
// fixes or frees the replacement box and enables its own parameter box.
void ActionsPage::ApplyMethodRule(ShuffleMethod method) {
  switch (method) {
    case ShuffleMethod::kRetainSampleSizes:
    case ShuffleMethod::kMakeSamplesIID:
      // The box is freed but its tick is left alone: going from patchy to IID leaves it ticked,
      // now for the user to change.
      replacement_->setEnabled(true);
      patchiness_->setEnabled(false);
      aggregation_->setEnabled(false);
      break;
    case ShuffleMethod::kMakePatchy:
      // The tick is forced and then locked, so that Exchange cannot read a patchy method without
      // replacement.
      replacement_->setChecked(true);
      replacement_->setEnabled(false);
      patchiness_->setEnabled(true);
      break;
    case ShuffleMethod::kMakeAggregated:
      replacement_->setChecked(true);
      replacement_->setEnabled(false);
      aggregation_->setEnabled(true);
      break;
    case ShuffleMethod::kMakeSamplesExchangeable:
      // The opposite of the patchy rule: the tick is cleared before the box is locked, and there
      // is no parameter to enter.
      replacement_->setChecked(false);
      replacement_->setEnabled(false);
      patchiness_->setEnabled(false);
      aggregation_->setEnabled(false);
      break;
    default:
      break;
  }
}

}  // namespace tavo
