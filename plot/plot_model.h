#pragma once
// The state of the plot and its axis arithmetic: the named series, both
// axes, titles, legend state, colours and theme, and the size of the client
// area. Where the frame and the legend go at that size is computed from it
// (plot_geometry.h), and drawing reads it as a const model (plot_painter.h),
// so the same picture can be drawn onto any device and drawing changes
// nothing here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot/colour.h"
#include "plot/legend_position.h"
#include "plot/plot_series.h"
#include "plot/plot_theme.h"
#include "plot/series_style.h"

namespace tavo {

// A pixel rectangle; right and bottom are the first column and row outside.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A pen of the drawing steps: style, width (0 = one pixel), colour.
struct PenSpec {
  PenStyle style = PenStyle::kSolid;
  int width = 0;
  Colour colour{255, 255, 255};
};

// The bar style value with which histogram bars are filled.
inline constexpr int kFilledBars = 33;

struct PlotGeometry;

// A text placed with its left-bottom corner at a data point.
struct PlotText {
  double x = 0.0;
  double y = 0.0;
  std::string text;
};

// A named place on the x axis: a group of points rather than a number.
struct AxisCategory {
  double x = 0.0;
  std::string label;
};

class PlotModel {
 public:
  std::vector<PlotSeries> series;  // drawing and legend order
  std::vector<PlotText> texts;     // drawn over the series
  // When there are any, the x axis names these instead of numbering ticks.
  std::vector<AxisCategory> xCategories;
  bool legendVisible = false;
  LegendPosition legendPosition = legend::kRight | legend::kTop;
  std::string xAxisTitle;
  std::string yAxisTitle;
  std::string plotTitle;
  // Shown in an empty frame while there are no series and no texts (the
  // window before anything is loaded): axes of nothing say nothing.
  std::string emptyHint;
  bool autoScaleOnAdd = true;
  // The x axis counts (samples pooled, individuals): its ticks fall on
  // whole numbers, labelled without decimals.
  bool xWholeNumbers = false;
  int xDecimals = 5;
  int yDecimals = 4;
  Colour backgroundColour{0, 0, 64};
  Colour foregroundColour{192, 192, 255};
  Colour penColour{255, 255, 255};
  PenStyle penStyle = PenStyle::kSolid;
  int penWidth = 0;
  Colour barColour{255, 255, 255};
  int barStyle = kFilledBars;
  double xMin = -10.0;
  double xMax = 10.0;
  double yMin = -10.0;
  double yMax = 10.0;
  double xRange = 20.0;
  double yRange = 20.0;
  double xStep = 1.0;
  double yStep = 1.0;
  PixelRect clientRect;
  PlotTheme theme = PlotTheme::kClassic;

  // Axis bounds as given; steps and decimals stay.
  void SetRanges(double x_min, double x_max, double y_min, double y_max);
  // Rounds both axes outward to tidy bounds and sets steps and decimals.
  void AutoScale();
  // Bounds from the data, zero forced in as zero_mode says, then AutoScale.
  void FitRangesToData(const double* x, std::size_t nx, const double* y, std::size_t ny,
                       std::int32_t zero_mode);
  // Bounds widened to contain the data, then AutoScale.
  void ExtendRangesToData(const double* x, std::size_t nx, const double* y, std::size_t ny);

  // The window's new client size.
  void Resize(int width, int height);

  // The frame, transforms and legend at the client size.
  PlotGeometry Geometry() const;
  int ToPixelX(double x) const;
  int ToPixelY(double y) const;

  // Stores a series, replacing one of the same name in its slot (so the
  // legend order stays), else appending. Returns its index.
  std::size_t StoreSeries(PlotSeries s);
  int VisibleSeriesCount() const;
  // Whether series i has a legend row of its own: every series but the
  // later members of a group.
  bool HasLegendRow(std::size_t i) const;
  int LegendRowCount() const;

  // The legend box for the current series, or none when the position code is
  // not one of the listed ones.
  std::optional<PixelRect> LegendBox() const;
};

}  // namespace tavo
