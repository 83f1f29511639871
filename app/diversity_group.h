#pragma once
// The "Diversity" group of the Graphing page: what the diversity analysis of
// the loaded survey takes from the window (data kind, orders, endpoint,
// bootstrap replicates, every sample on its own, the samples' groups from a
// metadata file), which picture of it to draw, and the button that starts
// it; and the comparison of the samples or groups (a similarity measure,
// the heat map's order, the Compare button), with the same data kind,
// replicates and groups. The seed and the output name are the Actions
// page's.

#include <QGroupBox>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/compare_entry.h"
#include "app/run_stop_button.h"
#include "plot/diversity_display.h"
#include "plot/estimates_display.h"
#include "tavo/diversity.h"

class QCheckBox;
class QComboBox;
class QLayout;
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
  // Every assemblage also at the least of their coverages at twice their
  // size (every sample, or each group).
  bool commonCoverage = false;
  // One estimate per sample (dots, or boxes per group) instead of curves;
  // only with every sample.
  std::optional<EstimatesKind> estimates;
  // A metadata file groups the samples by the column (empty path: no
  // grouping). Each group is one assemblage, unless everySample: then every
  // sample is shown by its group.
  std::string metadataPath;
  std::string groupColumn;
};

class DiversityGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit DiversityGroup(QWidget* parent = nullptr);

  // The data exchange: false after the message box of a bad entry (a range
  // message, or no order checked).
  bool TakeValues(DiversityPageValues& values);
  bool TakeCompareValues(ComparePageValues& values);

  QComboBox* DataBox() const { return data_; }
  QCheckBox* OrderBox(int order) const { return orders_.at(order); }
  QLineEdit* EndpointBox() const { return endpoint_; }
  QLineEdit* ReplicatesBox() const { return replicates_; }
  QComboBox* CurveBox() const { return curve_; }
  QCheckBox* EverySampleBox() const { return every_sample_; }
  QComboBox* ShownOrderBox() const { return shown_order_; }
  QCheckBox* CommonCoverageBox() const { return common_coverage_; }
  QLineEdit* MetadataBox() const { return metadata_; }
  QPushButton* MetadataButton() const { return choose_metadata_; }
  QComboBox* ColumnBox() const { return column_; }
  // "Each group one assemblage" or "Every sample, shown by group".
  QComboBox* GroupingBox() const { return grouping_; }
  // The column list, once the metadata file is read; empty when it could
  // not be. The column chosen before stays chosen when the file still has it.
  void SetColumns(const std::vector<std::string>& columns);
  // No metadata file any more (one that does not fit the survey loaded).
  void DetachMetadata();
  // "Plot Diversity", and Stop while the analysis it started works.
  RunStopButton* PlotButton() const { return plot_; }
  // The similarities by tavo-cli's names, Morisita-Horn first chosen.
  QComboBox* MeasureBox() const { return measure_; }
  // "Input order" or "Clustered".
  QComboBox* HeatMapOrderBox() const { return heat_map_order_; }
  // "Compare", and Stop while the comparison it started works.
  RunStopButton* CompareButton() const { return compare_; }

 signals:
  void DiversityRequested();
  void CompareRequested();
  void StopRequested();
  // A metadata file was named (typed, or chosen with "..."): its columns
  // are wanted.
  void MetadataChosen(const QString& path);

 private:
  QLayout* MakeMetadataRows();
  QLayout* MakeCompareRow();
  void ChooseMetadataFile();
  void FollowMetadata();
  bool CheckChoices(const DiversityPageValues& values);
  bool TakeMetadata(DiversityPageValues& values);

  QComboBox* data_;
  std::array<QCheckBox*, 3> orders_{};
  QLineEdit* endpoint_;
  QLineEdit* replicates_;
  QComboBox* curve_;
  QCheckBox* every_sample_;
  QComboBox* shown_order_;
  QCheckBox* common_coverage_;
  QLineEdit* metadata_;
  QPushButton* choose_metadata_;
  QComboBox* column_;
  QComboBox* grouping_;
  QString read_path_;  // the metadata file whose columns were last asked for
  RunStopButton* plot_;
  QComboBox* measure_;
  QComboBox* heat_map_order_;
  RunStopButton* compare_;
};

}  // namespace tavo
