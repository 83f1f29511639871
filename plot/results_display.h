#pragma once
// The results display. Its legend is also the table of final values, which
// is why every estimator gets a series (named by its label, a tab and its
// value with all samples pooled) even when its box is off: the Graphing
// page's boxes decide only what is drawn, never what the legend lists.

#include <cstdint>
#include <string>

#include "core/dataset.h"
#include "core/message_log.h"
#include "core/settings.h"
#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"
#include "runs/result_records.h"

namespace tavo {

// Draws the mean curves of the statistics; reads QdMax, SobsTotal,
// InputPath of g, CalcF3F5F6 and CalcMMFitted of settings. With the overlay box checked,
// each legend name carries run_file (the output file the statistics were
// written to, when given), so that overlaid Runs can be told apart.
void ShowResults(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                 const RunStatistics& stats, const DataSet& g, const RunSettings& settings,
                 MessageLog& log, const std::string& run_file = {});

// "Display Results" and the estimator boxes: needs a completed Run.
void OnDisplayResults(LoadState load_state, Plot& plot, PlotKind& kind,
                      const GraphingOptions& options, const RunStatistics& stats, const DataSet& g,
                      const RunSettings& settings, MessageLog& log,
                      const std::string& run_file = {});

// "Display Legend": shows or hides the legend, whatever the plot shows.
void OnDisplayLegend(Plot& plot, const GraphingOptions& options);

}  // namespace tavo
