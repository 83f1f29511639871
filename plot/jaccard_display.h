#pragma once
// The Jaccard association display: the histogram, in 30 classes over 0..1,
// of the incidence-based or abundance-based index of every pair of species
// of the loaded table. The histogram is kept as a bar series of its own so
// that a redraw shows it again; the caption is the plot title.

#include <cstdint>
#include <string>

#include "core/dataset.h"
#include "core/message_log.h"
#include "plot/graphing_options.h"
#include "plot/jaccard.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"

namespace tavo {

inline constexpr int kJaccardClasses = 30;

// The counts of the 30 classes: class k holds k/30 < v <= (k+1)/30, the
// first also 0 and below, the last also above 1; pairs without an index
// fall in none.
std::vector<double> JaccardClassCounts(const JaccardMatrices& jm, bool incidence);

void ShowJaccard(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                 const JaccardMatrices& jm, bool incidence, const std::string& caption);

// "Incidence-based" (incidence true) and "Abundance-based": need a loaded
// matrix data set. True when drawn.
bool OnJaccard(bool incidence, std::int32_t load_state, Plot& plot, PlotKind& kind,
               const GraphingOptions& options, const GlobalRecord& g, MessageLog& log);

// The counts alone, for tavo-cli; false, with the messages in the log, when
// there is no table to count.
bool JaccardCountsOf(bool incidence, const GlobalRecord& g, std::vector<double>& counts,
                     MessageLog& log);

}  // namespace tavo
