#pragma once
// The results display: one curve per estimator against the number of
// samples pooled, and a legend that doubles as the table of final values
// (each series named by a label, a tab and its value at the last sample
// count). Every series is created whether drawn or not, so the legend lists
// them all; the page's boxes decide which are drawn.

#include <cstdint>
#include <string>

#include "core/dataset.h"
#include "core/message_log.h"
#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"
#include "runs/result_records.h"

namespace tavo {

// Draws the mean curves of the statistics; reads QdMax, SobsTotal,
// InputPath, CalcF3F5F6 and CalcMMFitted of g. With the overlay box checked,
// each legend name carries run_file (the output file the statistics were
// written to, when given), so that overlaid Runs can be told apart.
void ShowResults(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                 const RunStatistics& stats, const GlobalRecord& g, MessageLog& log,
                 const std::string& run_file = {});

// "Display Results" and the estimator boxes: needs a completed Run.
void OnDisplayResults(std::int32_t load_state, Plot& plot, PlotKind& kind,
                      const GraphingOptions& options, const RunStatistics& stats,
                      const GlobalRecord& g, MessageLog& log, const std::string& run_file = {});

// "Display Legend": shows or hides the legend, whatever the plot shows.
void OnDisplayLegend(Plot& plot, const GraphingOptions& options);

}  // namespace tavo
