#pragma once
// The "Graphing" page: the check boxes that choose which curves of the last
// Run are drawn, the buttons that start the three displays, and the
// diversity analysis with its pictures.

#include <QWidget>
#include <array>

#include "plot/graphing_options.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tavo {

class DiversityGroup;

// The estimator check boxes of "Results of last estimator runs".
enum class CurveBox {
  kInds,
  kOrigSobs,
  kFrequency,
  kUbiquity,
  kFisherAlpha,
  kJack1,
  kJack2,
  kBootstrap,
  kLognormal,
  kChao1,
  kACE,
  kSobs,
  kBO,
  kMichaelisMenten,
  kMMFitted,
  kChao2,
  kICE,
  kF3,
  kF5,
  kF6,
};
inline constexpr int kCurveBoxCount = 20;

class GraphingPage : public QWidget {
  Q_OBJECT

 public:
  explicit GraphingPage(QWidget* parent = nullptr);

  QCheckBox* Box(CurveBox box) const { return curves_.at(static_cast<int>(box)); }
  bool IsChecked(CurveBox box) const;
  QCheckBox* LegendBox() const { return legend_; }
  QCheckBox* OverlayBox() const { return overlay_; }
  QCheckBox* LegendOutsideBox() const { return legend_outside_; }
  QCheckBox* LightThemeBox() const { return light_theme_; }
  QLineEdit* LogBaseBox() const { return log_base_; }
  // The page's values, as the displays take them.
  GraphingOptions Options() const;
  QPushButton* DisplayResultsButton() const { return display_results_; }
  QPushButton* RawSadButton() const { return raw_sad_; }
  QPushButton* ShuffledSadButton() const { return shuffled_sad_; }
  QPushButton* IncidenceButton() const { return incidence_; }
  QPushButton* AbundanceButton() const { return abundance_; }
  DiversityGroup* Diversity() const { return diversity_; }

 signals:
  // "Display Results" or a click on any estimator box.
  void ResultsRequested();
  void LegendToggled(bool shown);
  void LegendOutsideToggled(bool outside);
  void ThemeChanged(PlotTheme theme);
  void RawSadRequested();
  void ShuffledSadRequested();
  void JaccardRequested(bool incidence);

 private:
  QWidget* MakeResultsGroup();
  QWidget* MakeStatisticsGroup();
  QWidget* MakeOtherGroup();
  QCheckBox* MakeCurveBox(CurveBox box);

  std::array<QCheckBox*, kCurveBoxCount> curves_{};
  QPushButton* display_results_;
  QPushButton* raw_sad_;
  QPushButton* shuffled_sad_;
  QLineEdit* log_base_;
  QPushButton* incidence_;
  QPushButton* abundance_;
  DiversityGroup* diversity_;
  QCheckBox* legend_;
  QCheckBox* overlay_;
  QCheckBox* legend_outside_;
  QCheckBox* light_theme_;
};

}  // namespace tavo
