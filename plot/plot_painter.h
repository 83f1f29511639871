#pragma once
// The drawing steps of the plot, onto any paint device: the window's
// off-screen image, a PNG, a PDF page. One routine serves them all, so the
// screen, the clipboard and an exported file show the same picture.
//
// Drawing is a function of a const model and the device's size: the frame,
// the transforms and the legend are placed by plot_geometry.h, the colours
// follow the model's theme (plot_theme.h), and nothing is written back.
// Pixel conventions are those of pixel_primitives.h.

#include <QPainter>
#include <QString>
#include <string>
#include <vector>

#include "plot/pixel_primitives.h"
#include "plot/plot_geometry.h"
#include "plot/plot_model.h"
#include "plot/plot_theme.h"

namespace tavo {

// The pixel vertices of a curve: one per point, or for a staircase the 2n - 1
// corners (x[0], y[0]), then (x[i], y[i-1]) and (x[i], y[i]) for i >= 1.
std::vector<QPoint> CurveVertices(const PlotGeometry& geometry, const PlotSeries& s);

// The place of every shown series in the theme's palette: counted in legend
// order, or for the members of a group the group's number. -1 for hidden
// and neutral series.
std::vector<int> PaletteSlots(const PlotModel& model);

class PlotPainter {
 public:
  // Draws onto the painter's device, placed for the device's size.
  PlotPainter(const PlotModel& model, QPainter& painter);

  // DrawFrame, DrawSeries, DrawTexts, DrawLegend, DrawPlotTitle; later
  // steps paint over earlier ones.
  void RedrawAll();
  // Background, frame, zero lines, ticks, labels and axis titles.
  void DrawFrame();
  // The frame alone, the empty hint centred in it.
  void DrawEmptyFrame();
  void DrawBorder();
  void DrawSeries();
  void DrawTexts();
  void DrawLegend();
  void DrawPlotTitle();
  // Text of weight 500 placed at a data point by the alignment.
  void DrawTextAt(double x, double y, const std::string& text, HAlign h = HAlign::kLeft,
                  VAlign v = VAlign::kBottom);

 private:
  void DrawXTicks();
  void DrawXCategories();
  void DrawYTicks();
  void DrawYAxisTitle();
  void DrawCurve(const PlotSeries& s, const SeriesLook& look);
  void DrawBand(const PlotSeries& s, const SeriesLook& look);
  void DrawBars(const PlotSeries& s, const SeriesLook& look);
  void DrawBarShapes(const double* edges, const double* heights, std::size_t n, bool open);
  void DrawHistogramBars(const double* edges, const double* heights, std::size_t n,
                         const SeriesLook& look);
  void DrawMarker(int px, int py, SeriesStyle marker, int size);
  void DrawLegendSamples(std::size_t row_series, int sx, int sy);
  void DrawLegendSample(const PlotSeries& s, const SeriesLook& look, int sx, int sy);
  void DrawLegendName(const std::string& name, int x, int y, const LegendLayout& layout);
  SeriesLook LookOf(std::size_t i) const;
  SeriesLook LookOf(const PlotSeries& s, int slot) const;
  QColor Background() const {
    return ToQColor(ThemeBackground(model_.theme, model_.backgroundColour));
  }
  QColor Foreground() const {
    return ToQColor(ThemeForeground(model_.theme, model_.foregroundColour));
  }

  const PlotModel& model_;
  QPainter& painter_;
  const PlotGeometry geometry_;
  // Each series' place in the theme's palette (see PaletteSlots).
  const std::vector<int> places_;
  // The tint of every band, lighter where there are many.
  const int band_alpha_;
};

}  // namespace tavo
