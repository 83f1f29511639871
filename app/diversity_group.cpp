#include "app/diversity_group.h"

#include <QCheckBox>
#include <QComboBox>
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

QLabel* Label(const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text);
  label->setBuddy(buddy);
  buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')));
  return label;
}

// The widgets on the left, the others flush right.
QHBoxLayout* Row(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : left) row->addWidget(w);
  row->addStretch(1);
  for (QWidget* w : right) row->addWidget(w);
  return row;
}

}  // namespace

DiversityGroup::DiversityGroup(QWidget* parent) : QGroupBox(QStringLiteral("Diversity"), parent) {
  data_ = new QComboBox;
  data_->addItems({QStringLiteral("Abundance"), QStringLiteral("Incidence")});
  data_->setToolTip(
      QStringLiteral("Abundance: counts pooled over the samples; incidence: in how many "
                     "samples each species occurs"));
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
  curve_->addItems({QStringLiteral("Diversity by size"), QStringLiteral("Diversity by coverage"),
                    QStringLiteral("Sample completeness")});
  curve_->setToolTip(QStringLiteral(
      "What the picture shows against what: diversity by sample size or by coverage, or the "
      "coverage by size"));
  every_sample_ = new QCheckBox(QStringLiteral("&Every sample"));
  every_sample_->setToolTip(
      QStringLiteral("Every sample (row) its own assemblage of abundance data, each sample's "
                     "curve in a colour of its own; the tables gain an assemblage column"));
  shown_order_ = new QComboBox;
  shown_order_->addItems(
      {QStringLiteral("q = 0"), QStringLiteral("q = 1"), QStringLiteral("q = 2")});
  shown_order_->setToolTip(QStringLiteral("The order whose curves every sample's picture shows"));
  shown_order_->setEnabled(false);
  connect(every_sample_, &QCheckBox::toggled, shown_order_, &QWidget::setEnabled);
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
  rows->addLayout(
      Row({every_sample_}, {Label(QStringLiteral("Order shown"), shown_order_), shown_order_}));
  rows->addLayout(Row({curve_}, {plot_}));
  connect(plot_, &RunStopButton::StartClicked, this, &DiversityGroup::DiversityRequested);
  connect(plot_, &RunStopButton::StopClicked, this, &DiversityGroup::StopRequested);
}

// Every sample is abundance data, and its picture shows one of the orders
// computed (the completeness picture shows none).
bool DiversityGroup::CheckEverySample(const DiversityPageValues& values) {
  QString problem;
  const auto& orders = values.options.orders;
  if (values.data != DataKind::kAbundance)
    problem = QStringLiteral(
        "Every sample: each sample is its own assemblage of abundance data; please choose "
        "Abundance.");
  else if (values.curve != DiversityCurveKind::kCompleteness &&
           std::find(orders.begin(), orders.end(), values.shownOrder) == orders.end())
    problem = QStringLiteral("Order shown: please check that order.");
  if (problem.isEmpty()) return true;
  QMessageBox::warning(this, QStringLiteral("tavo"), problem);
  return false;
}

bool DiversityGroup::TakeValues(DiversityPageValues& values) {
  values.data = data_->currentIndex() == 1 ? DataKind::kIncidence : DataKind::kAbundance;
  values.curve = static_cast<DiversityCurveKind>(curve_->currentIndex());
  values.options.orders.clear();
  for (int q = 0; q < 3; ++q)
    if (orders_[q]->isChecked()) values.options.orders.push_back(q);
  if (values.options.orders.empty()) {
    QMessageBox::warning(this, QStringLiteral("tavo"),
                         QStringLiteral("Orders: please check at least one order."));
    return false;
  }
  values.everySample = every_sample_->isChecked();
  values.shownOrder = shown_order_->currentIndex();
  if (values.everySample && !CheckEverySample(values)) return false;
  FieldExchange exchange;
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
