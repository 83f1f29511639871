#pragma once
// The "Actions" page: loading a data set, the shuffling options, the number
// of runs, the seed and the output name, and the Run button.
//
// The page only enables, disables and checks its controls (the enabling rules
// below); the values take effect when Run validates them.

#include <QWidget>
#include <array>

#include "app/page_values.h"
#include "app/run_stop_button.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavo {

class FieldExchange;

class ActionsPage : public QWidget {
  Q_OBJECT

 public:
  explicit ActionsPage(QWidget* parent = nullptr);

  // The data exchange: every box into values, its problems into exchange.
  void Exchange(ActionsPageValues& values, FieldExchange& exchange);
  // The exchange of this page alone: false (after the message box) when a
  // box holds a bad entry, values then unchanged.
  bool TakeValues(ActionsPageValues& values);

  // The enabling rules for the boxes as they stand (after they were set
  // other than by clicks, e.g. from the remembered values).
  void ApplyEnablingRules();

  void SetStatus(const QString& text);
  void SetSeedText(const QString& text);

  QPushButton* LoadButton() const { return load_; }
  QLabel* StatusLabel() const { return status_; }
  QCheckBox* ShuffleSamplesBox() const { return shuffle_samples_; }
  QCheckBox* ShuffleIndividualsBox() const { return shuffle_individuals_; }
  QRadioButton* MethodRadio(ShuffleMethod method) const {
    return methods_.at(static_cast<std::size_t>(method));
  }
  QLineEdit* PatchinessBox() const { return patchiness_; }
  QLineEdit* AggregationBox() const { return aggregation_; }
  QCheckBox* ReplacementBox() const { return replacement_; }
  QLineEdit* RunsBox() const { return runs_; }
  QLineEdit* SeedBox() const { return seed_; }
  QLineEdit* OutputBox() const { return output_; }
  RunStopButton* RunButton() const { return run_; }

 signals:
  void LoadRequested();
  void RunRequested();
  void StopRequested();

 private:
  QWidget* MakeInputGroup();
  QWidget* MakeShufflingGroup();
  QGridLayout* MakeMethodGrid();
  void ShowInitialValues();
  ShuffleMethod SelectedMethod() const;
  void OnShuffleIndividualsClicked(bool checked);
  void ApplyMethodRule(ShuffleMethod method);

  QPushButton* load_;
  QLabel* status_;
  QCheckBox* shuffle_samples_;
  QCheckBox* shuffle_individuals_;
  std::array<QRadioButton*, 5> methods_;
  QLineEdit* patchiness_;
  QLineEdit* aggregation_;
  QCheckBox* replacement_;
  QLineEdit* runs_;
  QLineEdit* seed_;
  QLineEdit* output_;
  RunStopButton* run_;
};

}  // namespace tavo
