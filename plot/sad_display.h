#pragma once
// The species-abundance distribution display: observed species per
// abundance class (classes by powers of the log base) as bars, the observed
// cumulative distribution as a staircase, and the counts expected under a
// fitted lognormal and a fitted log-series, per class and cumulative. The
// numbers are computed, and written to "tavo_SAD.txt", by
// estimators/sad_tables.h; the display only draws them.

#include <cstdint>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/message_log.h"
#include "estimators/sad_tables.h"
#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"
#include "random/null_models.h"

namespace tavo {

// Draws the tables; title is the caption.
void ShowSAD(Plot& plot, PlotKind& kind, const GraphingOptions& options, const SadTables& t,
             const std::string& title);

// "Raw SAD": the loaded data set. Needs a loaded data set. A base that is
// not a number above 1 gives the messages and nothing else; otherwise the
// tables are written to sad_path and drawn. True when drawn.
bool OnRawSAD(LoadState load_state, Plot& plot, PlotKind& kind, const GraphingOptions& options,
              const DataSet& g, MessageLog& log, const std::string& sad_path = kSadFileName);
// "Shuffled SAD": the abundances of the last shuffle of a Run of g's data
// set. Needs a Run.
bool OnShuffledSAD(LoadState load_state, Plot& plot, PlotKind& kind, const GraphingOptions& options,
                   const ShuffledTable& last, const DataSet& g, MessageLog& log,
                   const std::string& sad_path = kSadFileName);

}  // namespace tavo
