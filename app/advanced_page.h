#pragma once
// The "Advanced Options" page: the less common randomization switches, the
// estimator options and the output-file options.

#include <QWidget>

#include "app/page_values.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tavo {

class FieldExchange;

class AdvancedPage : public QWidget {
  Q_OBJECT

 public:
  explicit AdvancedPage(QWidget* parent = nullptr);

  // The data exchange, as on the Actions page.
  void Exchange(AdvancedPageValues& values, FieldExchange& exchange);
  bool TakeValues(AdvancedPageValues& values);

  QCheckBox* ShuffleOnlyPooledBox() const { return only_pooled_; }
  QLineEdit* ForceIndsBox() const { return force_inds_; }
  QCheckBox* IncidencesOnlyBox() const { return incidences_only_; }
  QCheckBox* InterpolateBox() const { return interpolate_; }
  QCheckBox* F3F5F6Box() const { return f3f5f6_; }
  QCheckBox* MMFittedBox() const { return mm_fitted_; }
  QLineEdit* CutoffBox() const { return cutoff_; }
  QComboBox* MethodList() const { return method_; }
  QCheckBox* SeparateFilesBox() const { return separate_files_; }
  QCheckBox* SummaryFileBox() const { return summary_file_; }
  QCheckBox* OtherFilesBox() const { return other_files_; }
  QCheckBox* CurveCsvBox() const { return curve_csv_; }

 private:
  QWidget* MakeTopControls();
  QWidget* MakeBurnhamOvertonGroup();
  QWidget* MakeTestMethodsGroup();
  QWidget* MakeAceIceGroup();
  QWidget* MakeOutputGroup();
  void ShowInitialValues();

  QCheckBox* only_pooled_;
  QLineEdit* force_inds_;
  QCheckBox* incidences_only_;
  QCheckBox* interpolate_;
  QCheckBox* f3f5f6_;
  QCheckBox* mm_fitted_;
  QLineEdit* cutoff_;
  QComboBox* method_;
  QCheckBox* separate_files_;
  QCheckBox* summary_file_;
  QCheckBox* other_files_;
  QCheckBox* curve_csv_;
};

// The entries of the ACE/ICE "Method" list, in the order of AceIceMethod.
QStringList AceIceMethodLabels();

}  // namespace tavo
