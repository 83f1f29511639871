#pragma once
// What the plot area shows; a display may draw over the picture (overlay)
// only when the picture is of its own kind.

#include <cstdint>

namespace tavo {

enum PlotKind : std::int32_t {
  kPlotNothing = 0,
  kPlotResults = 1,
  kPlotSad = 2,
  kPlotJaccard = 3,
  kPlotDiversity = 4,
  kPlotEstimates = 5,
  kPlotHeatMap = 6,
};

}  // namespace tavo
