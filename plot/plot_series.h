#pragma once
// One curve, one set of bars or one band of the plot, with its legend name.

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
  // bar style, instead of in the series colour.
  bool histogram = false;
  // A band: the area between y (its lower edge) and upper at each x, shaded
  // in a see-through tint of the series colour beneath every line, so that
  // a confidence interval reads as a region round its curve.
  bool band = false;
  std::vector<double> upper;
  // Series of one group (>= 0) are one item, say a curve with its band and
  // dots: one legend row, named by the first of them, whose sample shows
  // them all, and in the light theme the palette colour of the group's
  // number, so that an item keeps its colour whatever else is shown. A
  // display gives each item a number of its own and does not mix groups
  // with shown series of their own. -1: a series of its own.
  int group = -1;
  // A filled dot at every point, besides the style's marker: for points
  // that must stand out, such as a reference sample on its curve.
  bool dots = false;
  // The dots' radius in pixels; 0: the standard dot. Thousands of points
  // need small ones to stay apart.
  int dotRadius = 0;
  // The points taken in pairs, each pair a line of its own rather than a
  // joint of one polyline: the intervals of many estimates, or the parts
  // of a box, are one series.
  bool segments = false;
  // Lines in the see-through tint of a band: intervals that must not hide
  // the estimates drawn over them, however many overlap.
  bool faint = false;
  // Drawn in the plot's foreground colour in every theme and given no
  // palette colour: a key to line styles rather than data.
  bool neutral = false;
};

}  // namespace tavo
