#pragma once
// One curve or one set of bars of the plot, with its legend name.

#include <string>
#include <vector>

#include "plot/colour.h"
#include "plot/series_style.h"

namespace tavo {

struct PlotSeries {
  std::vector<double> x;  // curve x values; for bars the n + 1 bin edges
  std::vector<double> y;  // curve y values; for bars the n heights
  std::string name;       // legend label and the key that replaces a series
  Colour colour{255, 255, 255};
  SeriesStyle style = 0;
  int lineWidth = 0;  // 0 = one pixel
  bool visible = true;
  // Bars drawn as a histogram: with the plot's own pen and bar brush and its
  // bar style, as DrawHistogram draws them, instead of in the series colour.
  bool histogram = false;
};

}  // namespace tavo
