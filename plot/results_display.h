#pragma once
// The results display. Its legend is also the table of final values, which
// is why every estimator gets a series (named by its label, a tab and its
// value with all samples pooled) even when its box is off: the Graphing
// page's boxes decide only what is drawn, never what the legend lists.

#include <cstddef>
#include <cstdint>
#include <string>

#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"
#include "tavo/run.h"

namespace tavo {

// What the picture shows of the data set and the Run besides the tables.
struct ResultsSubject {
  std::size_t samples = 0;     // the curves run from 1 to this many samples pooled
  std::int32_t sobsTotal = 0;  // zeta: the species of the whole data set
  std::string inputPath;
  bool saturationFits = false;  // F3, F5 and F6 were computed
  bool mmFitted = false;        // MMFm was computed
  // The Run's tag (its number in the session and its seed, say): with the
  // overlay box checked it tags each legend name, so that overlaid Runs can
  // be told apart.
  std::string runFile;
  // The tag of the Run whose results the plot shows now: overlaid, its
  // series drawn without a tag (before the box was checked) get this one.
  std::string shownRunTag;
};

// Draws the mean curves of the statistics, which must cover the subject's
// samples (StatisticsCover); when they do not, nothing is drawn.
void ShowResults(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                 const RunStatistics& stats, const ResultsSubject& subject);

// Shows or hides the legend as the "Display Legend" box says, whatever the
// plot shows.
void ShowLegendAsChosen(Plot& plot, const GraphingOptions& options);

}  // namespace tavo
