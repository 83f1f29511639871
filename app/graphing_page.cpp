/*
 * Builds the Graphing page as a column of groups and turns clicks on it into signals, leaving the
 * plotting to whoever receives them. The table kCurveBoxes drives the curve check boxes:
 * MakeResultsGroup walks it, MakeCurveBox creates each box and stores it in curves_. Options later
 * reads the widgets' current states into one GraphingOptions, so the constructor must have made
 * every group before it is called.
 */
#include "app/graphing_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/diversity_group.h"
#include "app/page_layout.h"

namespace tavo {
namespace {

// One curve check box: which curve it stands for, its text, its state at the start and its place
// in the grid.
struct CurveBoxInfo {
  CurveBox box;
  // Qt takes a single ampersand in a button's text as the mark of a shortcut key, so a literal one
  // is doubled: "B&&O" is shown as B&O.
  const char* label;
  bool initial;
  int row;  // place in the two columns; the long labels take whole rows
  // A negative column means the box spans the whole row; the row number still counts.
  int column;
};

// Three columns: the counts and the Michaelis-Menten curves, the
// coverage-based estimators and the bootstrap and lognormal, the jackknives
// and the saturation fits. The two long labels take whole rows.
constexpr CurveBoxInfo kCurveBoxes[] = {
    {CurveBox::kSobs, "Sobs", true, 0, 0},
    {CurveBox::kOrigSobs, "Orig. Sobs", false, 1, 0},
    {CurveBox::kInds, "Inds", false, 2, 0},
    {CurveBox::kFisherAlpha, "Fisher's alpha", false, 3, 0},
    {CurveBox::kMichaelisMenten, "Mich.-Menten", true, 4, 0},
    {CurveBox::kMMFitted, "M-M Fitted", true, 5, 0},
    {CurveBox::kChao1, "Chao1", false, 0, 1},
    {CurveBox::kChao2, "Chao2", true, 1, 1},
    {CurveBox::kACE, "ACE", false, 2, 1},
    {CurveBox::kICE, "ICE", true, 3, 1},
    {CurveBox::kBootstrap, "Bootstrap", false, 4, 1},
    {CurveBox::kLognormal, "Lognormal", false, 5, 1},
    {CurveBox::kJack1, "Jack1", false, 0, 2},
    {CurveBox::kJack2, "Jack2", false, 1, 2},
    {CurveBox::kBO, "B&&O", true, 2, 2},
    {CurveBox::kF3, "F3", true, 3, 2},
    {CurveBox::kF5, "F5", true, 4, 2},
    {CurveBox::kF6, "F6", true, 5, 2},
    {CurveBox::kFrequency, "Frequency (singletons, doubletons...)", false, 6, -1},
    {CurveBox::kUbiquity, "Ubiquity (uniques, duplicates...)", false, 7, -1},
};

}  // namespace

// The groups appear in the order they are added. The stretch at the end takes up spare height, so
// that the groups stay together at the top.
GraphingPage::GraphingPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  SetCompactMargins(layout);
  layout->addWidget(MakeResultsGroup());
  layout->addWidget(MakeStatisticsGroup());
  // Made without a parent: adding it to the page's layout makes the page its parent, which then
  // deletes it.
  diversity_ = new DiversityGroup;
  layout->addWidget(diversity_);
  layout->addWidget(MakeOtherGroup());
  layout->addStretch(1);
}

// Looks the box up in kCurveBoxes and returns null if the table has no row for it. The signal used
// is clicked, which setChecked does not emit, so only the user's action asks for the results
// again, and setting the initial state does not.
QCheckBox* GraphingPage::MakeCurveBox(CurveBox box) {
  for (const CurveBoxInfo& info : kCurveBoxes) {
    if (info.box != box) continue;
    auto* check = new QCheckBox(QString::fromLatin1(info.label));
    check->setChecked(info.initial);
    connect(check, &QCheckBox::clicked, this, &GraphingPage::ResultsRequested);
    // The slot is the enumerator's value and not the position in the table, so table rows can be
    // reordered freely, but the enumerators must stay within the bounds of curves_.
    curves_[static_cast<int>(box)] = check;
    return check;
  }
  return nullptr;
}

QWidget* GraphingPage::MakeResultsGroup() {
  auto* group = new QGroupBox(QStringLiteral("Results of last estimator runs"));
  auto* grid = new QGridLayout(group);
  SetCompactMargins(grid);
  for (const CurveBoxInfo& info : kCurveBoxes) {
    QCheckBox* check = MakeCurveBox(info.box);
    // Whole-row boxes start at column 0 and span 1 row and 3 columns; Frequency, with row 6 and
    // column -1, fills row 6.
    if (info.column < 0) {
      grid->addWidget(check, info.row, 0, 1, 3);
    } else {
      grid->addWidget(check, info.row, info.column);
    }
  }
  display_results_ = new QPushButton(QStringLiteral("Display Results"));
  // Row 8 is the first one free below the table, whose last row is 7. A curve box added at row 8
  // would land on top of this button, so the button must move down with the table.
  grid->addWidget(display_results_, 8, 0, 1, 3, Qt::AlignHCenter);
  connect(display_results_, &QPushButton::clicked, this, &GraphingPage::ResultsRequested);
  return group;
}

QWidget* GraphingPage::MakeStatisticsGroup() {
  auto* group = new QGroupBox(QStringLiteral("Data Set Statistics"));
  auto* layout = new QVBoxLayout(group);
  SetCompactMargins(layout);

  auto* sad = new QGroupBox(QStringLiteral("Species-Abundance Distributions"));
  auto* sad_row = new QHBoxLayout(sad);
  SetCompactMargins(sad_row);
  raw_sad_ = new QPushButton(QStringLiteral("Raw SAD"));
  shuffled_sad_ = new QPushButton(QStringLiteral("Shuffled SAD"));
  log_base_ = MakeNumberBox(4);
  // The base is kept as text: Options hands it on as typed, and the abundance commands parse it
  // when they run.
  log_base_->setText(QStringLiteral("2"));
  auto* base_label = new QLabel(QStringLiteral("Log base"));
  base_label->setBuddy(log_base_);
  // The label's text is repeated as the accessible name because FieldExchange leads its messages
  // with a box's accessible name and does not look at the label beside it.
  log_base_->setAccessibleName(base_label->text());
  sad_row->addWidget(raw_sad_);
  sad_row->addWidget(shuffled_sad_);
  sad_row->addStretch(1);
  sad_row->addWidget(base_label);
  sad_row->addWidget(log_base_);

  auto* jaccard = new QGroupBox(QStringLiteral("Jaccard Association Indices"));
  auto* jaccard_row = new QHBoxLayout(jaccard);
  SetCompactMargins(jaccard_row);
  incidence_ = new QPushButton(QStringLiteral("Incidence-based"));
  abundance_ = new QPushButton(QStringLiteral("Abundance-based"));
  jaccard_row->addWidget(incidence_);
  jaccard_row->addWidget(abundance_);
  jaccard_row->addStretch(1);

  layout->addWidget(sad);
  layout->addWidget(jaccard);
  connect(raw_sad_, &QPushButton::clicked, this, &GraphingPage::RawSadRequested);
  connect(shuffled_sad_, &QPushButton::clicked, this, &GraphingPage::ShuffledSadRequested);
  // Both buttons send the same signal, and the flag tells them apart: true for incidence, false
  // for abundance, the same meaning as the flag of OnJaccard.
  connect(incidence_, &QPushButton::clicked, this, [this] { emit JaccardRequested(true); });
  connect(abundance_, &QPushButton::clicked, this, [this] { emit JaccardRequested(false); });
  return group;
}

QWidget* GraphingPage::MakeOtherGroup() {
  auto* group = new QGroupBox(QStringLiteral("Other"));
  auto* layout = new QVBoxLayout(group);
  SetCompactMargins(layout);
  legend_ = new QCheckBox(QStringLiteral("Display Legend"));
  legend_->setChecked(true);
  overlay_ = new QCheckBox(QStringLiteral("Overlay new plot on existing plot"));
  legend_outside_ = new QCheckBox(QStringLiteral("Legend outside the plot"));
  light_theme_ = new QCheckBox(QStringLiteral("Light background"));
  auto* row = new QHBoxLayout;
  row->addWidget(legend_);
  row->addWidget(legend_outside_);
  row->addStretch(1);
  layout->addLayout(row);
  layout->addWidget(overlay_);
  layout->addWidget(light_theme_);
  connect(legend_, &QCheckBox::clicked, this, &GraphingPage::LegendToggled);
  connect(legend_outside_, &QCheckBox::clicked, this, &GraphingPage::LegendOutsideToggled);
  // The clicked signal carries the box's new state, so the theme is chosen from the argument
  // without reading the widget again.
  connect(light_theme_, &QCheckBox::clicked, this, [this](bool light) {
    emit ThemeChanged(light ? PlotTheme::kLight : PlotTheme::kClassic);
  });
  return group;
}

// The result of Box is used without a null test, so each curve asked for here must have had its
// check box made from kCurveBoxes.
bool GraphingPage::IsChecked(CurveBox box) const { return Box(box)->isChecked(); }

// Takes a snapshot: later clicks do not change the options returned. A new curve needs a line here
// as well as its row in kCurveBoxes, or its box would show on the page without reaching the plot.
GraphingOptions GraphingPage::Options() const {
  GraphingOptions o;
  o.Sobs = IsChecked(CurveBox::kSobs);
  o.Inds = IsChecked(CurveBox::kInds);
  o.OrigSobs = IsChecked(CurveBox::kOrigSobs);
  o.Frequency = IsChecked(CurveBox::kFrequency);
  o.Ubiquity = IsChecked(CurveBox::kUbiquity);
  o.FisherAlpha = IsChecked(CurveBox::kFisherAlpha);
  o.Jack1 = IsChecked(CurveBox::kJack1);
  o.Jack2 = IsChecked(CurveBox::kJack2);
  o.BO = IsChecked(CurveBox::kBO);
  o.Bootstrap = IsChecked(CurveBox::kBootstrap);
  o.Lognormal = IsChecked(CurveBox::kLognormal);
  o.MichMenten = IsChecked(CurveBox::kMichaelisMenten);
  o.MMFitted = IsChecked(CurveBox::kMMFitted);
  o.Chao1 = IsChecked(CurveBox::kChao1);
  o.Chao2 = IsChecked(CurveBox::kChao2);
  o.ACE = IsChecked(CurveBox::kACE);
  o.ICE = IsChecked(CurveBox::kICE);
  o.F3 = IsChecked(CurveBox::kF3);
  o.F5 = IsChecked(CurveBox::kF5);
  o.F6 = IsChecked(CurveBox::kF6);
  o.LogBase = log_base_->text().toStdString();
  o.DisplayLegend = legend_->isChecked();
  o.Overlay = overlay_->isChecked();
  o.LegendOutside = legend_outside_->isChecked();
  // The same choice as in the ThemeChanged connection above; the two must agree, or a redraw with
  // these options would switch the theme back.
  o.Theme = light_theme_->isChecked() ? PlotTheme::kLight : PlotTheme::kClassic;
  return o;
}

}  // namespace tavo
