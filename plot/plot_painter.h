#pragma once
// The drawing steps of the plot, onto any paint device: the window's
// off-screen image, a PNG, a PDF page. One routine serves them all, so the
// screen, the clipboard and an exported file show the same picture.
//
// Pixel conventions are those of pixel_primitives.h. The painter reads the
// model and writes back only what drawing itself decides: the frame margins
// (DrawFrame) and the window pen the curve and legend steps re-create.

#include <QPainter>
#include <QString>
#include <string>
#include <vector>

#include "plot/pixel_primitives.h"
#include "plot/plot_model.h"

namespace tavo {

// The pixel vertices of a curve: one per point, or for a staircase the 2n - 1
// corners (x[0], y[0]), then (x[i], y[i-1]) and (x[i], y[i]) for i >= 1.
std::vector<QPoint> CurveVertices(const PlotModel& model, const PlotSeries& s);

class PlotPainter {
 public:
  PlotPainter(PlotModel& model, QPainter& painter);

  // DrawFrame, DrawSeries, DrawLegend, DrawPlotTitle; later steps paint over
  // earlier ones.
  void RedrawAll();
  // Background, frame, zero lines, ticks, labels and axis titles.
  void DrawFrame();
  void DrawSeries();
  void DrawCurve(const PlotSeries& s);
  void DrawBars(const PlotSeries& s);
  void DrawMarker(int px, int py, SeriesStyle marker, int size);
  void DrawLegend();
  void DrawPlotTitle();
  // Text of weight 500 placed at a data point by the alignment.
  void DrawTextAt(double x, double y, const std::string& text, HAlign h = HAlign::kLeft,
                  VAlign v = VAlign::kBottom);
  // Bars in the window pen and bar brush, one pixel narrower on both sides
  // than their class, standing on y = 0; shifted right by offset pixels.
  void DrawHistogram(const double* edges, const double* heights, std::size_t n, int offset);

 private:
  void DrawXTicks();
  void DrawYTicks();
  void DrawYAxisTitle();
  void DrawLegendSample(const PlotSeries& s, int sx, int sy);
  void UseWindowPen(const PenSpec& spec);
  QColor Background() const { return ToQColor(model_.backgroundColour); }
  QColor Foreground() const { return ToQColor(model_.foregroundColour); }

  PlotModel& model_;
  QPainter& painter_;
};

}  // namespace tavo
