#pragma once
// The species-abundance distribution display: observed species per
// abundance class (classes by powers of the log base) as bars, the observed
// cumulative distribution as a staircase, and the counts expected under a
// fitted lognormal and a fitted log-series, per class and cumulative. The
// tables come computed (estimators/sad_tables.h); the display only draws
// them.

#include <string>

#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"
#include "tavo/abundance_distribution.h"

namespace tavo {

// Draws the tables of the data set read from input_path: of its own
// abundances, or (shuffled) of those of the last shuffle of a Run.
void ShowSAD(Plot& plot, PlotKind& kind, const GraphingOptions& options, const SadTables& t,
             bool shuffled, const std::string& input_path);

}  // namespace tavo
