#pragma once
// The Jaccard association display: the histogram, in 30 classes over 0..1,
// of the incidence-based or abundance-based index of every pair of species
// (the class counts of estimators/jaccard.h). The histogram is kept as a
// bar series of its own so that a redraw shows it again; the caption is
// the plot title.

#include <string>
#include <vector>

#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"

namespace tavo {

// Draws the class counts of the pairs of the data set read from input_path.
void ShowJaccard(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                 const std::vector<double>& counts, bool incidence, const std::string& input_path);

}  // namespace tavo
