#pragma once
// The plot: its model and the off-screen image everything is drawn into.
// This is the whole of the plot window except the window itself, so it runs
// without a screen: the window (plot_window.h) paints this image, tavo-cli
// saves it, tests read its pixels.
//
// Operations follow the order a display uses them: clear, set titles and
// colours, set or fit the ranges, add series (each visible one redraws the
// plot), set the title, show the legend. Drawing steps do nothing until the
// plot has a size; the image is made at the first frame drawn after that.

#include <QImage>
#include <QPaintDevice>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "plot/plot_model.h"

namespace tavo {

class Plot {
 public:
  Plot() = default;
  // A plot that already has its client size and its first frame drawn.
  Plot(int width, int height);

  // The client area changed: a new image of this size, everything redrawn.
  void Resize(int width, int height);

  bool HasImage() const { return !image_.isNull(); }
  const QImage& Image() const { return image_; }
  const PlotModel& Model() const { return model_; }
  // Told whenever the image changed, so a window can repaint from it.
  void SetChangeListener(std::function<void()> listener) { on_change_ = std::move(listener); }

  void ClearSeries();
  // Back to the plot of start-up: no series, no titles, no legend, the
  // first axes and colours, an empty frame. The size and the theme stay.
  void Reset();
  // Draws everything again in the theme's colours.
  void SetTheme(PlotTheme theme);
  void SetXAxisTitle(const std::string& text, bool redraw);
  void SetYAxisTitle(const std::string& text, bool redraw);
  void SetBackgroundColour(Colour colour, bool redraw);
  void SetForegroundColour(Colour colour, bool redraw);
  void SetPenColour(Colour colour, bool redraw);
  void SetBarColour(Colour colour, bool redraw);
  void SetBarStyle(int value, bool redraw);

  void SetRanges(double x_min, double x_max, double y_min, double y_max, bool redraw);
  void AutoScale(bool redraw);
  void FitRangesToData(const std::vector<double>& x, const std::vector<double>& y,
                       std::int32_t zero_mode, bool redraw);
  void ExtendRangesToData(const std::vector<double>& x, const std::vector<double>& y);

  void SetPlotTitle(const std::string& text);
  void ShowLegendAt(LegendPosition position);
  void ShowLegend(bool redraw);
  void HideLegend(bool redraw);
  // Moves the legend right of the frame, or back to its place in it.
  void SetLegendOutside(bool outside);

  // A curve through (x[i], y[i]); as many points as both arrays hold.
  void AddCurve(const std::vector<double>& x, const std::vector<double>& y, const std::string& name,
                SeriesStyle style, const Colour& colour, bool visible);
  // Bars: bar i spans edges[i] to edges[i + 1] with height heights[i].
  void AddBars(const std::vector<double>& edges, const std::vector<double>& heights,
               const std::string& name, SeriesStyle style, const Colour& colour, bool visible);
  // Bars kept as a series but drawn as DrawHistogram draws them, in the
  // plot's pen and bar brush, so that every redraw shows them again.
  void AddHistogram(const std::vector<double>& edges, const std::vector<double>& heights,
                    const std::string& name, SeriesStyle style);

  // A series built whole by its display (a band, the members of a group, a
  // wider line), stored and drawn as AddCurve or AddBars does; the style's
  // keep-axes bit counts as there. A band fits the axes to both its edges.
  void AddSeries(PlotSeries s);

  // Straight into the image; lost at the next redraw.
  void DrawTextAt(double x, double y, const std::string& text);
  void DrawHistogram(const std::vector<double>& edges, const std::vector<double>& heights,
                     int offset);

  void DrawFrame();
  void RedrawAll();

  // The stored picture drawn afresh onto another device of its own size
  // (a PDF page): frame, series, legend and title; texts and histograms
  // drawn straight into the image are not part of it.
  void Render(QPaintDevice& device) const;

 private:
  template <class Step>
  void Paint(Step step);
  void Store(PlotSeries s, SeriesStyle given_style);
  void Changed();

  PlotModel model_;
  QImage image_;
  std::function<void()> on_change_;
};

}  // namespace tavo
