#pragma once
// The Jaccard association display: the histogram, in 30 classes over 0..1,
// of the incidence-based or abundance-based index of every pair of species
// of the loaded table (computed in estimators/jaccard.h). The histogram is kept as a bar series of
// its own so that a redraw shows it again; the caption is the plot title.

#include <cstdint>
#include <string>

#include "core/dataset.h"
#include "core/message_log.h"
#include "estimators/jaccard.h"
#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"

namespace tavo {

void ShowJaccard(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                 const JaccardMatrices& jm, bool incidence, const std::string& caption);

// "Incidence-based" (incidence true) and "Abundance-based": need a loaded
// matrix data set. True when drawn.
bool OnJaccard(bool incidence, LoadState load_state, Plot& plot, PlotKind& kind,
               const GraphingOptions& options, const DataSet& g, MessageLog& log);

}  // namespace tavo
