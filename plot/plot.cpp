/*
 * Keeps a plot's model and draws it into an image on request. Setters and Add methods change the
 * model alone, so a group of changes ends with one Redraw, which calls Render and then the
 * listener. Series from AddCurve, AddBars, AddHistogram and AddSeries all pass through Store,
 * which may also move the axes, so ranges meant to stay need the keep-axes bit. A heat map, while
 * set, takes the place of the model's picture.
 */
#include "plot/plot.h"

#include <QPainter>
#include <algorithm>

#include "plot/axis_scaling.h"
#include "plot/plot_painter.h"

namespace tavo {

Plot::Plot(int width, int height) { Resize(width, height); }

// Negative sizes count as 0. With either side 0, an existing image becomes null, so Redraw returns
// early and the listener is not told. The model takes the size first because the drawing is laid
// out from it.
void Plot::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  model_.Resize(width, height);
  if (HasImage() || (width > 0 && height > 0)) {
    image_ = width > 0 && height > 0 ? QImage(width, height, QImage::Format_RGB32) : QImage();
  }
  Redraw();
}

void Plot::Redraw() {
  if (!HasImage()) return;
  Render(image_);
  // Called last, so the listener finds the finished picture in Image().
  if (on_change_) on_change_();
}

void Plot::Render(QPaintDevice& device) const {
  QPainter painter(&device);
  if (heat_map_) {
    FitHeatMap(painter, QSize(device.width(), device.height()), *heat_map_);
    return;
  }
  PlotPainter(model_, painter).RedrawAll();
}

// Series added while a map is set are stored but not drawn. Only ClearSeries and Reset remove the
// map, and both drop the series with it.
void Plot::ShowHeatMap(HeatMap map) { heat_map_ = std::move(map); }

void Plot::ClearSeries() {
  heat_map_.reset();
  model_.series.clear();
  model_.texts.clear();
  model_.xCategories.clear();
}

void Plot::SetXCategories(std::vector<AxisCategory> categories) {
  model_.xCategories = std::move(categories);
}

void Plot::SetXAxisTitle(const std::string& text) { model_.xAxisTitle = text; }
void Plot::SetYAxisTitle(const std::string& text) { model_.yAxisTitle = text; }
void Plot::SetWholeNumberX(bool whole) { model_.xWholeNumbers = whole; }
void Plot::SetBackgroundColour(Colour colour) { model_.backgroundColour = colour; }
void Plot::SetForegroundColour(Colour colour) { model_.foregroundColour = colour; }
void Plot::SetPenColour(Colour colour) { model_.penColour = colour; }
void Plot::SetBarColour(Colour colour) { model_.barColour = colour; }
void Plot::SetBarStyle(int value) { model_.barStyle = value; }

void Plot::SetRanges(double x_min, double x_max, double y_min, double y_max) {
  model_.SetRanges(x_min, x_max, y_min, y_max);
}

void Plot::AutoScale() { model_.AutoScale(); }

void Plot::FitRangesToData(const std::vector<double>& x, const std::vector<double>& y,
                           std::int32_t zero_mode) {
  model_.FitRangesToData(x.data(), x.size(), y.data(), y.size(), zero_mode);
}

void Plot::ExtendRangesToData(const std::vector<double>& x, const std::vector<double>& y) {
  model_.ExtendRangesToData(x.data(), x.size(), y.data(), y.size());
}

void Plot::SetPlotTitle(const std::string& text) { model_.plotTitle = text; }
void Plot::SetEmptyHint(const std::string& text) { model_.emptyHint = text; }

void Plot::ShowLegendAt(LegendPosition position) {
  model_.legendVisible = true;
  model_.legendPosition = position;
}

void Plot::ShowLegend() { model_.legendVisible = true; }
void Plot::HideLegend() { model_.legendVisible = false; }

// Stores the series (in place of one of the same name), then lets the first
// visible series fix the axes afresh with zero in both, and later ones only
// widen them, unless the caller asked to keep the axes.
void Plot::Store(PlotSeries s, SeriesStyle given_style) {
  const std::size_t index = model_.StoreSeries(std::move(s));
  const PlotSeries& stored = model_.series[index];
  if (!stored.visible) return;
  if (model_.autoScaleOnAdd && (given_style & style::kKeepAxes) == 0) {
    // A band's upper edge is appended to a copy of y, so the fit sees both edges: 3 points give 3
    // x and 6 y values, which is why the two lengths are passed separately.
    std::vector<double> y = stored.y;
    if (stored.band) y.insert(y.end(), stored.upper.begin(), stored.upper.end());
    // The count already includes the series just stored. Replacing the only visible series
    // therefore fits the axes afresh, while adding a second visible one gives 2 and widens them.
    if (model_.VisibleSeriesCount() == 1)
      model_.FitRangesToData(stored.x.data(), stored.x.size(), y.data(), y.size(), kZeroBoth);
    else
      model_.ExtendRangesToData(stored.x.data(), stored.x.size(), y.data(), y.size());
  }
}

void Plot::AddSeries(PlotSeries s) {
  // Taken before the mask, so Store can still read the keep-axes bit from what the caller gave.
  const SeriesStyle given = s.style;
  s.style =
      IsBars(s.style) ? (s.style & style::kStoredBarsMask) : (s.style & style::kStoredCurveMask);
  Store(std::move(s), given);
}

void Plot::RenameSeries(std::size_t i, const std::string& name) {
  if (i < model_.series.size()) model_.series[i].name = name;
}

void Plot::AddCurve(const std::vector<double>& x, const std::vector<double>& y,
                    const std::string& name, SeriesStyle style, const Colour& colour,
                    bool visible) {
  const std::size_t n = std::min(x.size(), y.size());
  PlotSeries s;
  s.x.assign(x.begin(), x.begin() + n);
  s.y.assign(y.begin(), y.begin() + n);
  s.name = name;
  s.colour = colour;
  s.style = style & style::kStoredCurveMask;
  s.visible = visible;
  Store(std::move(s), style);
}

namespace {

PlotSeries MakeBarSeries(const std::vector<double>& edges, const std::vector<double>& heights) {
  // n bars need n + 1 edges: edges 0, 1, 2, 3 with heights 5, 7 give n = 2, x = 0, 1, 2 and y = 5,
  // 7. Empty edges are tested first because size() - 1 would wrap round to a huge number. A single
  // edge encloses no bar, so x stays empty too.
  const std::size_t n = edges.empty() ? 0 : std::min(heights.size(), edges.size() - 1);
  PlotSeries s;
  s.x.assign(edges.begin(), edges.begin() + (n == 0 ? 0 : n + 1));
  s.y.assign(heights.begin(), heights.begin() + n);
  return s;
}

}  // namespace

void Plot::AddBars(const std::vector<double>& edges, const std::vector<double>& heights,
                   const std::string& name, SeriesStyle style, const Colour& colour, bool visible) {
  PlotSeries s = MakeBarSeries(edges, heights);
  s.name = name;
  s.colour = colour;
  s.style = (style & style::kStoredBarsMask) + style::kBars;
  s.visible = visible;
  Store(std::move(s), style);
}

void Plot::AddHistogram(const std::vector<double>& edges, const std::vector<double>& heights,
                        const std::string& name, SeriesStyle style) {
  PlotSeries s = MakeBarSeries(edges, heights);
  s.name = name;
  // Copied now, so the bar colour must be set before the histogram is added.
  s.colour = model_.barColour;
  s.style = (style & style::kStoredBarsMask) + style::kBars;
  s.histogram = true;
  Store(std::move(s), style);
}

// Texts leave the ranges alone, unlike series.
void Plot::AddText(double x, double y, const std::string& text) {
  model_.texts.push_back({x, y, text});
}

void Plot::SetLegendOutside(bool outside) {
  // The outside bit is cleared first and the rest kept, so the legend finds its old corner when it
  // moves back, and repeated calls change nothing.
  const LegendPosition inside = model_.legendPosition & ~legend::kOutside;
  model_.legendPosition = outside ? inside | legend::kOutside : inside;
}

void Plot::SetTheme(PlotTheme theme) { model_.theme = theme; }

void Plot::Reset() {
  // Copies, since the next lines overwrite the model. The image keeps the old picture until
  // Redraw.
  const PixelRect client = model_.clientRect;
  const PlotTheme theme = model_.theme;
  model_ = PlotModel{};
  heat_map_.reset();
  model_.Resize(client.Width(), client.Height());
  model_.theme = theme;
}

}  // namespace tavo
