#pragma once
// The "Diversity" group of the Graphing page: what the diversity analysis of
// the loaded survey takes from the window (data kind, orders, endpoint,
// bootstrap replicates, every sample on its own), which picture of it to
// draw, and the button that starts it. The seed and the output name are the Actions page's.

#include <QGroupBox>
#include <array>

#include "app/run_stop_button.h"
#include "plot/diversity_display.h"
#include "tavo/diversity.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavo {

struct DiversityPageValues {
  DataKind data = DataKind::kAbundance;
  // Orders, endpoint and replicates from the group; the rest as tavo-cli's
  // defaults.
  DiversityOptions options;
  DiversityCurveKind curve = DiversityCurveKind::kSize;
  // Every sample its own assemblage of abundance data, and the order whose
  // curves the picture shows (one of the orders checked).
  bool everySample = false;
  int shownOrder = 0;
};

class DiversityGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit DiversityGroup(QWidget* parent = nullptr);

  // The data exchange: false after the message box of a bad entry (a range
  // message, or no order checked).
  bool TakeValues(DiversityPageValues& values);

  QComboBox* DataBox() const { return data_; }
  QCheckBox* OrderBox(int order) const { return orders_.at(order); }
  QLineEdit* EndpointBox() const { return endpoint_; }
  QLineEdit* ReplicatesBox() const { return replicates_; }
  QComboBox* CurveBox() const { return curve_; }
  QCheckBox* EverySampleBox() const { return every_sample_; }
  QComboBox* ShownOrderBox() const { return shown_order_; }
  // "Plot Diversity", and Stop while the analysis it started works.
  RunStopButton* PlotButton() const { return plot_; }

 signals:
  void DiversityRequested();
  void StopRequested();

 private:
  bool CheckEverySample(const DiversityPageValues& values);

  QComboBox* data_;
  std::array<QCheckBox*, 3> orders_{};
  QLineEdit* endpoint_;
  QLineEdit* replicates_;
  QComboBox* curve_;
  QCheckBox* every_sample_;
  QComboBox* shown_order_;
  RunStopButton* plot_;
};

}  // namespace tavo
