#pragma once
// Where things go on a plot of a given size: the frame inside the client
// area (its left and top edges follow the y labels, its right edge makes room
// for a legend outside it), the data-to-pixel transforms, and the legend box
// with its text columns. A pure function of the model and the size, so the
// window's image, a PDF page and a test all place the same picture alike.

#include <optional>
#include <string>

#include "plot/plot_model.h"

namespace tavo {

// The width of a legend row's sample of its series (its dashes are drawn
// short enough to show a gap: MakeSamplePen).
inline constexpr int kLegendSampleWidth = 14;

// The legend box and the columns of its text, relative to the box's left.
// Where the room is too short for every row, the box lists the first
// `listedRows` and a last row saying how many more there are.
struct LegendLayout {
  PixelRect box;
  int nameOffset = 0;   // where a series name starts
  int valueOffset = 0;  // where the text after a tab starts, the same in every row
  int listedRows = 0;
  int moreRows = 0;  // rows left out
};

// The last row of a legend that lists only some of its rows.
std::string LegendMoreNote(int more);

// The plot title as it fits: elided in the middle where the whole is wider
// than the room right of the y labels, and its box.
struct TitleLayout {
  std::string text;
  PixelRect box;
};

struct PlotGeometry {
  PixelRect clientRect;
  PixelRect plotRect;
  double xMin = 0.0;
  double yMin = 0.0;
  double xScale = 0.0;  // pixels per data unit
  double yScale = 0.0;
  // Placed whether or not the legend is shown; none for an unknown position.
  std::optional<LegendLayout> legend;
  TitleLayout title;

  int PlotWidth() const { return plotRect.Width(); }
  int PlotHeight() const { return plotRect.Height(); }
  int ToPixelX(double x) const;
  int ToPixelY(double y) const;
};

PlotGeometry ComputeGeometry(const PlotModel& model, int width, int height);

}  // namespace tavo
