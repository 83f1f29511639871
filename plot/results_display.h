#pragma once
// The results display. Its legend is also the table of final values, which
// is why every estimator gets a series (named by its label, a tab and its
// value with all samples pooled) even when its box is off: the Graphing
// page's boxes decide only what is drawn, never what the legend lists.

#include <cstdint>

#include "core/dataset.h"
#include "core/message_log.h"
#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"
#include "runs/result_records.h"

namespace tavo {

// Draws the mean curves of the statistics; reads QdMax, SobsTotal,
// InputPath, CalcF3F5F6 and CalcMMFitted of g.
void ShowResults(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                 const RunStatistics& stats, const GlobalRecord& g, MessageLog& log);

// "Display Results" and the estimator boxes: needs a completed Run.
void OnDisplayResults(LoadState load_state, Plot& plot, PlotKind& kind,
                      const GraphingOptions& options, const RunStatistics& stats,
                      const GlobalRecord& g, MessageLog& log);

// "Display Legend": shows or hides the legend, whatever the plot shows.
void OnDisplayLegend(Plot& plot, const GraphingOptions& options);

}  // namespace tavo
