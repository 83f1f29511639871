#pragma once
// The values of the "Graphing" page: which result curves are drawn, the log
// base of the species-abundance display, the legend and overlay switches.
// The page (or tavo-cli) fills it; the displays read it whole.

#include <string>

#include "plot/legend_position.h"
#include "plot/plot_theme.h"

namespace tavo {

struct GraphingOptions {
  // "Results of last estimator runs"
  bool Sobs = true;
  bool Inds = false;
  bool OrigSobs = false;
  bool Frequency = false;
  bool Ubiquity = false;
  bool FisherAlpha = false;
  bool Jack1 = false;
  bool Jack2 = false;
  bool BO = true;
  bool Bootstrap = false;
  bool Lognormal = false;
  bool MichMenten = true;
  bool MMFitted = true;
  bool Chao1 = false;
  bool Chao2 = true;
  bool ACE = false;
  bool ICE = true;
  bool F3 = true;
  bool F5 = true;
  bool F6 = true;
  // "Species-Abundance Distributions": the text of the "Log base" box.
  std::string LogBase = "2";
  // "Other"
  bool DisplayLegend = true;
  bool Overlay = false;
  // Beyond the classic page: the legend right of the frame instead of in it,
  // and the look of the plot.
  bool LegendOutside = false;
  PlotTheme Theme = PlotTheme::kClassic;
};

// Where a display puts its legend: at its own place in the frame, or right
// of the frame when the page asks for that.
LegendPosition LegendPlace(const GraphingOptions& options, LegendPosition inside);

}  // namespace tavo
