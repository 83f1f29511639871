#pragma once
// The plot: its model and the off-screen image everything is drawn into.
// This is the whole of the plot window except the window itself, so it runs
// without a screen: the window (plot_window.h) paints this image, tavo-cli
// saves it, tests read its pixels.
//
// Operations follow the order a display uses them: clear, set titles and
// colours, set or fit the ranges, add series, set the title, show the
// legend. They change the model only; whoever changes it asks for one
// Redraw when done, which draws the whole picture from the model through
// Render. So the screen, the clipboard, a PNG and a PDF show the same
// picture, and nothing is drawn that a later redraw would lose. Drawing does
// nothing until the plot has a size.

#include <QImage>
#include <QPaintDevice>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plot/heat_map.h"
#include "plot/plot_model.h"

namespace tavo {

class Plot {
 public:
  Plot() = default;
  // A plot that already has its client size and its first frame drawn.
  Plot(int width, int height);

  // The client area changed: a new image of this size, everything redrawn.
  void Resize(int width, int height);
  // The image drawn afresh from the model, and the listener told.
  void Redraw();

  bool HasImage() const { return !image_.isNull(); }
  const QImage& Image() const { return image_; }
  const PlotModel& Model() const { return model_; }
  // Told whenever the image changed, so a window can repaint from it.
  void SetChangeListener(std::function<void()> listener) { on_change_ = std::move(listener); }

  // No series, no texts and no named x places.
  void ClearSeries();
  // Back to the plot of start-up: no series, no titles, no legend, the
  // first axes and colours. The size and the theme stay.
  void Reset();
  // The look every colour is drawn in.
  void SetTheme(PlotTheme theme);
  void SetXAxisTitle(const std::string& text);
  void SetYAxisTitle(const std::string& text);
  // Ticks of the x axis on whole numbers only (an axis of counts).
  void SetWholeNumberX(bool whole);
  void SetBackgroundColour(Colour colour);
  void SetForegroundColour(Colour colour);
  void SetPenColour(Colour colour);
  void SetBarColour(Colour colour);
  void SetBarStyle(int value);

  void SetRanges(double x_min, double x_max, double y_min, double y_max);
  void AutoScale();
  void FitRangesToData(const std::vector<double>& x, const std::vector<double>& y,
                       std::int32_t zero_mode);
  void ExtendRangesToData(const std::vector<double>& x, const std::vector<double>& y);

  void SetPlotTitle(const std::string& text);
  void SetEmptyHint(const std::string& text);
  // The x axis names these places instead of numbering its ticks.
  void SetXCategories(std::vector<AxisCategory> categories);
  void ShowLegendAt(LegendPosition position);
  void ShowLegend();
  void HideLegend();
  // Moves the legend right of the frame, or back to its place in it.
  void SetLegendOutside(bool outside);

  // A curve through (x[i], y[i]); as many points as both arrays hold.
  void AddCurve(const std::vector<double>& x, const std::vector<double>& y, const std::string& name,
                SeriesStyle style, const Colour& colour, bool visible);
  // Bars: bar i spans edges[i] to edges[i + 1] with height heights[i].
  void AddBars(const std::vector<double>& edges, const std::vector<double>& heights,
               const std::string& name, SeriesStyle style, const Colour& colour, bool visible);
  // Bars drawn as a histogram: outlined in the plot's pen, filled with its
  // bar brush, each one pixel narrower on both sides than its class.
  void AddHistogram(const std::vector<double>& edges, const std::vector<double>& heights,
                    const std::string& name, SeriesStyle style);

  // A series built whole by its display (a band, the members of a group, a
  // wider line), stored and drawn as AddCurve or AddBars does; the style's
  // keep-axes bit counts as there. A band fits the axes to both its edges.
  void AddSeries(PlotSeries s);
  // Renames series i in place: its slot, and so its legend row, stays.
  void RenameSeries(std::size_t i, const std::string& name);

  // A heat map instead of the axes and series, scaled to fit the image and
  // centred; cleared with the series.
  void ShowHeatMap(HeatMap map);
  bool ShowsHeatMap() const { return heat_map_.has_value(); }

  // A text with its left-bottom corner at a data point, kept until the
  // series are cleared.
  void AddText(double x, double y, const std::string& text);

  // The whole picture drawn from the model onto a device of its own size
  // (the image, a PDF page): frame, series, texts, legend and title.
  void Render(QPaintDevice& device) const;

 private:
  void Store(PlotSeries s, SeriesStyle given_style);

  PlotModel model_;
  std::optional<HeatMap> heat_map_;
  QImage image_;
  std::function<void()> on_change_;
};

}  // namespace tavo
