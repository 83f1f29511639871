/*
 * Builds the controls that set up the diversity analysis and the comparison of samples or groups,
 * and turns their state into plain values for the caller; nothing is computed here. The
 * constructor creates the widgets, leaves the metadata and comparison rows to helpers, and passes
 * the button clicks on as signals. Both Take functions read the same data, metadata and replicates
 * controls, so a change to one of those affects both jobs. A metadata path goes out through
 * MetadataChosen and its column names come back through SetColumns; while the column list is
 * empty, TakeMetadata refuses the path.
 */
#include "app/diversity_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/field_exchange.h"
#include "app/page_layout.h"

namespace tavo {
namespace {

// Enough for any survey's time; beyond it the replicates' table would
// outgrow the memory of an ordinary machine.
constexpr std::int32_t kMaxReplicates = 100000;

// The accessible name drops the ampersand that marks a keyboard shortcut, since it is read aloud
// and also serves to look up the control's tip.
QLabel* Label(const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text);
  label->setBuddy(buddy);
  buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')));
  return label;
}

// The widgets on the left, the others flush right.
QHBoxLayout* Row(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right) {
  // The row starts without a parent. Its widgets get theirs once the row is added to a layout that
  // is installed on the group box, so a row that is never added would leave its widgets ownerless.
  auto* row = new QHBoxLayout;
  for (QWidget* w : left) row->addWidget(w);
  // The stretch takes all spare width. With an empty left list the widgets sit at the right edge,
  // as Compare does; with an empty right list they stay at the left.
  row->addStretch(1);
  for (QWidget* w : right) row->addWidget(w);
  return row;
}

}  // namespace

// The order of creation matters: MakeMetadataRows places common_coverage_ and calls
// FollowMetadata, which also uses every_sample_ and shown_order_, so these three must exist before
// it runs.
DiversityGroup::DiversityGroup(QWidget* parent) : QGroupBox(QStringLiteral("Diversity"), parent) {
  data_ = new QComboBox;
  // Position 1 is read as incidence and any other as abundance by both Take functions, so the
  // items must keep this order.
  data_->addItems({QStringLiteral("Abundance"), QStringLiteral("Incidence")});
  data_->setToolTip(
      QStringLiteral("Abundance: counts pooled over the samples; incidence: in how many "
                     "samples each species occurs"));
  // The array index is the order q itself. All three start checked, so an untouched page passes
  // the test for at least one order.
  for (int q = 0; q < 3; ++q) {
    orders_[q] = new QCheckBox(QString::number(q));
    orders_[q]->setChecked(true);
  }
  orders_[0]->setToolTip(QStringLiteral("q = 0: species richness"));
  orders_[1]->setToolTip(QStringLiteral("q = 1: Shannon diversity"));
  orders_[2]->setToolTip(QStringLiteral("q = 2: Simpson diversity"));
  endpoint_ = MakeNumberBox(7);
  endpoint_->setPlaceholderText(QStringLiteral("2 x size"));
  endpoint_->setToolTip(QStringLiteral(
      "Largest size, in individuals or samples; empty: twice the survey's own size"));
  replicates_ = MakeNumberBox(6);
  replicates_->setText(QStringLiteral("200"));
  replicates_->setToolTip(
      QStringLiteral("Bootstrap replicates for the confidence intervals; 0: no intervals"));
  curve_ = new QComboBox;
  // TakeValues works from these positions: 0 to 2 are cast to DiversityCurveKind, 3 and 4 select
  // the estimates. An item inserted or moved here must be matched there, and in the item tips set
  // below.
  curve_->addItems({QStringLiteral("Diversity by size"), QStringLiteral("Diversity by coverage"),
                    QStringLiteral("Sample completeness"), QStringLiteral("Each sample's estimate"),
                    QStringLiteral("Estimates per group")});
  curve_->setToolTip(QStringLiteral(
      "What the picture shows: diversity by size or by coverage, the completeness, or the "
      "samples' estimates"));
  curve_->setItemData(3,
                      QStringLiteral("Every sample's estimate of the order shown as a dot with its "
                                     "interval, sorted within its group"),
                      Qt::ToolTipRole);
  curve_->setItemData(
      4, QStringLiteral("The samples' estimates of the order shown, a box and points per group"),
      Qt::ToolTipRole);
  every_sample_ = new QCheckBox(QStringLiteral("&Every sample"));
  every_sample_->setToolTip(
      QStringLiteral("Every sample (row) its own assemblage of abundance data, each sample's "
                     "curve in a colour of its own; the tables gain an assemblage column"));
  shown_order_ = new QComboBox;
  // The position is the order: TakeValues stores the current index as shownOrder without any
  // mapping.
  shown_order_->addItems(
      {QStringLiteral("q = 0"), QStringLiteral("q = 1"), QStringLiteral("q = 2")});
  shown_order_->setToolTip(QStringLiteral("The order whose curves every sample's picture shows"));
  // At the start there is no metadata and Every sample is unchecked, so there is one pooled
  // assemblage and no order to pick. FollowMetadata enables the list when there are several.
  shown_order_->setEnabled(false);
  common_coverage_ = new QCheckBox(QStringLiteral("Common co&verage"));
  common_coverage_->setToolTip(
      QStringLiteral("Every sample or group also at the least of their coverages at twice "
                     "their size"));
  common_coverage_->setEnabled(false);
  connect(every_sample_, &QCheckBox::toggled, this, &DiversityGroup::FollowMetadata);
  plot_ = new RunStopButton(QStringLiteral("Plot Diversity"), QStringLiteral("Stop"));
  plot_->setToolTip(QStringLiteral(
      "Compute and plot the diversity of the loaded survey; the tables go to the output file "
      "name with _curves.csv and _asymptotic.csv"));

  // Rows of their own, so that no column of one row widens another.
  auto* rows = new QVBoxLayout(this);
  SetCompactMargins(rows);
  rows->addLayout(Row({Label(QStringLiteral("Data"), data_), data_},
                      {new QLabel(QStringLiteral("Orders")), orders_[0], orders_[1], orders_[2]}));
  rows->addLayout(Row({Label(QStringLiteral("Endpoint"), endpoint_), endpoint_},
                      {Label(QStringLiteral("Replicates"), replicates_), replicates_}));
  rows->addLayout(MakeMetadataRows());
  rows->addLayout(
      Row({every_sample_}, {Label(QStringLiteral("Order shown"), shown_order_), shown_order_}));
  rows->addLayout(Row({curve_}, {plot_}));
  rows->addLayout(MakeCompareRow());
  connect(plot_, &RunStopButton::StartClicked, this, &DiversityGroup::DiversityRequested);
  // Both Stop buttons raise the same StopRequested signal, so a receiver learns that the running
  // job should end but not which button was pressed.
  connect(plot_, &RunStopButton::StopClicked, this, &DiversityGroup::StopRequested);
}

// The similarity drawn, the heat map's order and the button.
QLayout* DiversityGroup::MakeCompareRow() {
  measure_ = new QComboBox;
  // Measures that are not similarities are skipped, so a list position need not equal the
  // measure's index. Each item therefore carries Index(m) as its data, and TakeCompareValues reads
  // that data, not the position.
  for (Measure m : kAllMeasures)
    if (IsSimilarity(m))
      measure_->addItem(QString::fromStdString(std::string(MeasureName(m))), Index(m));
  measure_->setCurrentIndex(measure_->findData(Index(Measure::kMorisitaHorn)));
  // The longest names would widen the sheet: the list shows them whole.
  measure_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  measure_->setMinimumContentsLength(13);
  measure_->setToolTip(
      QStringLiteral("The similarity whose distance matrix is written and drawn as a heat map"));
  heat_map_order_ = new QComboBox;
  heat_map_order_->addItems({QStringLiteral("Input order"), QStringLiteral("Clustered")});
  heat_map_order_->setToolTip(QStringLiteral(
      "The heat map's rows and columns in input order, or alike assemblages side by side"));
  compare_ = new RunStopButton(QStringLiteral("Compare"), QStringLiteral("Stop"));
  compare_->setToolTip(QStringLiteral(
      "Compare the samples, or the metadata groups, of the loaded survey: shared species and "
      "similarities go to the output file name with _beta.csv and _MEASURE.dist.tsv"));
  connect(compare_, &RunStopButton::StartClicked, this, &DiversityGroup::CompareRequested);
  connect(compare_, &RunStopButton::StopClicked, this, &DiversityGroup::StopRequested);
  // Two rows: one would widen the sheet.
  auto* rows = new QVBoxLayout;
  rows->addLayout(Row({Label(QStringLiteral("Measure"), measure_), measure_}, {heat_map_order_}));
  rows->addLayout(Row({}, {compare_}));
  return rows;
}

// The metadata file, its column, and what a group is.
QLayout* DiversityGroup::MakeMetadataRows() {
  metadata_ = new QLineEdit;
  metadata_->setPlaceholderText(QStringLiteral("none"));
  metadata_->setToolTip(
      QStringLiteral("Sample metadata: a QIIME 2 metadata file, or a CSV or TSV whose first "
                     "column holds the sample names; empty: no groups"));
  choose_metadata_ = new QPushButton(QStringLiteral("\u2026"));
  choose_metadata_->setAccessibleName(QStringLiteral("Choose metadata file"));
  choose_metadata_->setToolTip(QStringLiteral("Choose the metadata file"));
  // Three times the width of the ellipsis keeps the button small beside the path box, at any font
  // size.
  choose_metadata_->setMaximumWidth(
      choose_metadata_->fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) * 3);
  column_ = new QComboBox;
  column_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  column_->setToolTip(QStringLiteral("The metadata column whose values group the samples"));
  grouping_ = new QComboBox;
  grouping_->addItems({QStringLiteral("Each group one assemblage"),
                       QStringLiteral("Every sample, shown by group")});
  grouping_->setToolTip(QStringLiteral(
      "How groups are analysed: each pooled as one assemblage, or every sample shown by group"));
  grouping_->setItemData(0,
                         QStringLiteral("Abundance data pools the counts of a group's samples; "
                                        "incidence data takes them as its sampling units"),
                         Qt::ToolTipRole);
  grouping_->setItemData(1,
                         QStringLiteral("Every sample its own assemblage of abundance data, the "
                                        "table of every sample naming its group (_samples.csv)"),
                         Qt::ToolTipRole);
  // This fires at each change of the text, typed or set by code, so the dependent controls follow
  // at once. The columns are asked for only when editing ends, so no half-typed path is read.
  connect(metadata_, &QLineEdit::textChanged, this, &DiversityGroup::FollowMetadata);
  connect(grouping_, &QComboBox::currentIndexChanged, this, &DiversityGroup::FollowMetadata);
  // Editing ends on Enter and also when the box loses focus. Comparing with read_path_ keeps an
  // unchanged path from being read again each time the user tabs through the box.
  connect(metadata_, &QLineEdit::editingFinished, this, [this] {
    const QString path = metadata_->text().trimmed();
    if (path == read_path_) return;
    read_path_ = path;
    if (path.isEmpty()) {
      // An emptied box has no file to read, so the old columns are dropped here without a signal.
      SetColumns({});
    } else {
      emit MetadataChosen(path);
    }
  });
  connect(choose_metadata_, &QPushButton::clicked, this, &DiversityGroup::ChooseMetadataFile);
  // Sets the starting state: with an empty path the column and grouping lists are disabled and
  // Every sample is enabled.
  FollowMetadata();

  auto* rows = new QVBoxLayout;
  auto* file = new QHBoxLayout;
  file->addWidget(Label(QStringLiteral("Metadata"), metadata_));
  file->addWidget(metadata_, 1);
  file->addWidget(choose_metadata_);
  rows->addLayout(file);
  // Rows of their own again: the sheet keeps its width.
  rows->addLayout(Row({Label(QStringLiteral("Column"), column_), column_}, {common_coverage_}));
  rows->addLayout(Row({grouping_}, {}));
  return rows;
}

// Setting the text from code does not raise editingFinished, so the signal is emitted here. There
// is no comparison with read_path_: choosing the same file again asks for its columns anew, which
// picks up a file edited meanwhile.
void DiversityGroup::ChooseMetadataFile() {
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("Metadata File"), QFileInfo(metadata_->text().trimmed()).path(),
      QStringLiteral("Metadata files (*.tsv *.csv *.txt);;All files (*)"));
  if (path.isEmpty()) return;
  metadata_->setText(path);
  // Recorded before the signal, so that the box losing focus later does not ask for the same file
  // a second time.
  read_path_ = path;
  emit MetadataChosen(path);
}

// With a metadata file the grouping choice says whether every sample is
// its own assemblage; every assemblage then shows one order.
void DiversityGroup::FollowMetadata() {
  // A path of blanks counts as no file, as it does in TakeMetadata; the two must agree, or the
  // enabled controls would not match the values taken.
  const bool named = !metadata_->text().trimmed().isEmpty();
  column_->setEnabled(named);
  grouping_->setEnabled(named);
  // Disabling keeps the check mark, so the earlier choice is back when the path is cleared.
  // Meanwhile TakeMetadata reads the grouping list instead.
  every_sample_->setEnabled(!named);
  const bool several = named || every_sample_->isChecked();
  shown_order_->setEnabled(several);
  common_coverage_->setEnabled(several);
}

// Clearing the text updates the enabled state through textChanged but does not raise
// editingFinished, so the columns are emptied by hand. Forgetting read_path_ lets the same path,
// typed again, be read again.
void DiversityGroup::DetachMetadata() {
  metadata_->clear();
  read_path_.clear();
  SetColumns({});
}

// The choice is saved before the list is cleared. If Depth was chosen and the new columns are
// Site, Year and Depth, position 2 is selected; if Depth is gone, the first column stays current.
// An empty list forgets the choice.
void DiversityGroup::SetColumns(const std::vector<std::string>& columns) {
  const QString chosen = column_->currentText();
  column_->clear();
  for (const std::string& c : columns) column_->addItem(QString::fromStdString(c));
  if (const int at = column_->findText(chosen); at >= 0) column_->setCurrentIndex(at);
}

// Fills the path, the column and everySample, and must run before CheckChoices, which depends on
// them. What counts as every sample comes from the check box without a file and from the grouping
// list with one.
bool DiversityGroup::TakeMetadata(DiversityPageValues& values) {
  values.metadataPath = metadata_->text().trimmed().toStdString();
  // Cleared first, so that without a file no column from an earlier call remains in values.
  values.groupColumn.clear();
  if (values.metadataPath.empty()) {
    values.everySample = every_sample_->isChecked();
    return true;
  }
  values.everySample = grouping_->currentIndex() == 1;
  // The list is empty when the columns have not arrived or the file could not be read; either way
  // there is no column to group by.
  if (column_->count() == 0) {
    QMessageBox::warning(
        this, QStringLiteral("tavo"),
        QStringLiteral("Column: please choose a metadata file whose columns can be read."));
    return false;
  }
  values.groupColumn = column_->currentText().toStdString();
  return true;
}

// Every sample is abundance data; the pictures of one estimate per sample
// need every sample; a picture of several assemblages shows one of the
// orders computed (the completeness picture shows none).
bool DiversityGroup::CheckChoices(const DiversityPageValues& values) {
  // Only the first broken rule is told. For example, with orders 0 and 2 checked, every sample on
  // and order 1 shown, a curve by size is refused but the completeness picture passes. The
  // estimates pictures fall under the order rule too, because TakeValues gives them the size
  // curve.
  QString problem;
  const auto& orders = values.options.orders;
  const bool several = values.everySample || !values.metadataPath.empty();
  if (values.everySample && values.data != DataKind::kAbundance)
    problem = QStringLiteral(
        "Every sample: each sample is its own assemblage of abundance data; please choose "
        "Abundance.");
  else if (values.estimates && !values.everySample)
    problem = QStringLiteral(
        "Picture: one estimate per sample needs every sample; please check Every sample, or "
        "show every sample by group.");
  else if (several && values.curve != DiversityCurveKind::kCompleteness &&
           std::find(orders.begin(), orders.end(), values.shownOrder) == orders.end())
    problem = QStringLiteral("Order shown: please check that order.");
  if (problem.isEmpty()) return true;
  QMessageBox::warning(this, QStringLiteral("tavo"), problem);
  return false;
}

// The metadata goes through a temporary because TakeMetadata fills the diversity values. Its
// everySample is not carried over: for the comparison an empty path already means every sample,
// and a path means groups. The orders and the picture play no part, so CheckChoices is not called.
bool DiversityGroup::TakeCompareValues(ComparePageValues& values) {
  values.data = data_->currentIndex() == 1 ? DataKind::kIncidence : DataKind::kAbundance;
  values.measure = static_cast<Measure>(measure_->currentData().toInt());
  values.clustered = heat_map_order_->currentIndex() == 1;
  DiversityPageValues metadata;
  if (!TakeMetadata(metadata)) return false;
  values.metadataPath = metadata.metadataPath;
  values.groupColumn = metadata.groupColumn;
  FieldExchange exchange;
  exchange.Int(replicates_, values.replicates, 0, kMaxReplicates);
  return exchange.Report(this);
}

// Values are written as they are read, so after a false return they are only partly updated and
// must not be used. The first failing step shows its message and ends the function.
bool DiversityGroup::TakeValues(DiversityPageValues& values) {
  values.data = data_->currentIndex() == 1 ? DataKind::kIncidence : DataKind::kAbundance;
  const int picture = curve_->currentIndex();
  values.estimates.reset();
  if (picture == 3) values.estimates = EstimatesKind::kSamples;
  if (picture == 4) values.estimates = EstimatesKind::kGroups;
  // The cast relies on the enum's values following the first three items of the picture list.
  // Positions 3 and 4 lie outside it, hence the size curve for estimates.
  values.curve =
      values.estimates ? DiversityCurveKind::kSize : static_cast<DiversityCurveKind>(picture);
  values.options.orders.clear();
  for (int q = 0; q < 3; ++q)
    if (orders_[q]->isChecked()) values.options.orders.push_back(q);
  if (values.options.orders.empty()) {
    QMessageBox::warning(this, QStringLiteral("tavo"),
                         QStringLiteral("Orders: please check at least one order."));
    return false;
  }
  if (!TakeMetadata(values)) return false;
  values.shownOrder = shown_order_->currentIndex();
  // A disabled box keeps its check mark, so the mark alone is not enough: checked while a file was
  // named, it must not count once the path is cleared and Every sample is off.
  values.commonCoverage = common_coverage_->isEnabled() && common_coverage_->isChecked();
  if (!CheckChoices(values)) return false;
  FieldExchange exchange;
  // An empty box leaves the endpoint unset, which stands for twice the survey's own size; a typed
  // 500 sets it to 500. The smallest entry accepted is 1, so zero cannot serve as a way to say
  // default.
  values.options.endpoint.reset();
  if (!endpoint_->text().trimmed().isEmpty()) {
    std::int32_t endpoint = 0;
    exchange.Int(endpoint_, endpoint, 1);
    values.options.endpoint = endpoint;
  }
  exchange.Int(replicates_, values.options.replicates, 0, kMaxReplicates);
  return exchange.Report(this);
}

}  // namespace tavo
