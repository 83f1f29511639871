#include "plot/plot.h"

#include <QPainter>
#include <algorithm>

#include "plot/axis_scaling.h"
#include "plot/plot_painter.h"

namespace tavo {

Plot::Plot(int width, int height) { Resize(width, height); }

void Plot::Changed() {
  if (on_change_) on_change_();
}

// Runs one drawing step on the image, if there is one.
template <class Step>
void Plot::Paint(Step step) {
  if (!HasImage()) return;
  QPainter painter(&image_);
  PlotPainter plot_painter(model_, painter);
  step(plot_painter);
  painter.end();
  Changed();
}

void Plot::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  model_.Resize(width, height);
  if (HasImage() || (width > 0 && height > 0)) {
    image_ = width > 0 && height > 0 ? QImage(width, height, QImage::Format_RGB32) : QImage();
  }
  RedrawAll();
}

void Plot::DrawFrame() {
  Paint([](PlotPainter& p) { p.DrawFrame(); });
}

void Plot::RedrawAll() {
  Paint([](PlotPainter& p) { p.RedrawAll(); });
}

void Plot::ClearSeries() {
  model_.series.clear();
  if (!HasImage()) return;
  image_.fill(ToQColor(model_.backgroundColour));
  Changed();
}

void Plot::SetXAxisTitle(const std::string& text, bool redraw) {
  model_.xAxisTitle = text;
  if (redraw) DrawFrame();
}

void Plot::SetYAxisTitle(const std::string& text, bool redraw) {
  model_.yAxisTitle = text;
  if (redraw) DrawFrame();
}

void Plot::SetBackgroundColour(Colour colour, bool redraw) {
  model_.backgroundColour = colour;
  if (redraw) DrawFrame();
}

void Plot::SetForegroundColour(Colour colour, bool redraw) {
  model_.foregroundColour = colour;
  if (redraw) DrawFrame();
}

void Plot::SetPenColour(Colour colour, bool redraw) {
  model_.penColour = colour;
  if (redraw) DrawFrame();
}

void Plot::SetBarColour(Colour colour, bool redraw) {
  model_.barColour = colour;
  if (redraw) DrawFrame();
}

void Plot::SetBarStyle(int value, bool redraw) {
  model_.barStyle = value;
  if (redraw) DrawFrame();
}

void Plot::SetRanges(double x_min, double x_max, double y_min, double y_max, bool redraw) {
  model_.SetRanges(x_min, x_max, y_min, y_max);
  if (redraw) DrawFrame();
}

void Plot::AutoScale(bool redraw) {
  model_.AutoScale();
  if (redraw) DrawFrame();
}

void Plot::FitRangesToData(const std::vector<double>& x, const std::vector<double>& y,
                           std::int32_t zero_mode, bool redraw) {
  model_.FitRangesToData(x.data(), x.size(), y.data(), y.size(), zero_mode);
  if (redraw) DrawFrame();
}

void Plot::ExtendRangesToData(const std::vector<double>& x, const std::vector<double>& y) {
  model_.ExtendRangesToData(x.data(), x.size(), y.data(), y.size());
}

void Plot::SetPlotTitle(const std::string& text) {
  model_.plotTitle = text;
  Paint([](PlotPainter& p) { p.DrawPlotTitle(); });
}

void Plot::ShowLegendAt(LegendPosition position) {
  model_.legendVisible = true;
  model_.legendPosition = position;
  Paint([](PlotPainter& p) { p.DrawLegend(); });
}

void Plot::ShowLegend(bool redraw) {
  model_.legendVisible = true;
  if (redraw) RedrawAll();
}

void Plot::HideLegend(bool redraw) {
  model_.legendVisible = false;
  if (redraw) RedrawAll();
}

// Stores the series (in place of one of the same name), then lets the first
// visible series fix the axes afresh with zero in both, and later ones only
// widen them, unless the caller asked to keep the axes.
void Plot::Store(PlotSeries s, SeriesStyle given_style) {
  const std::size_t index = model_.StoreSeries(std::move(s));
  const PlotSeries& stored = model_.series[index];
  if (!stored.visible) return;
  if (model_.autoScaleOnAdd && (given_style & style::kKeepAxes) == 0) {
    std::vector<double> y = stored.y;
    if (stored.band) y.insert(y.end(), stored.upper.begin(), stored.upper.end());
    if (model_.VisibleSeriesCount() == 1)
      model_.FitRangesToData(stored.x.data(), stored.x.size(), y.data(), y.size(), kZeroBoth);
    else
      model_.ExtendRangesToData(stored.x.data(), stored.x.size(), y.data(), y.size());
  }
  RedrawAll();
}

void Plot::AddSeries(PlotSeries s) {
  const SeriesStyle given = s.style;
  s.style =
      IsBars(s.style) ? (s.style & style::kStoredBarsMask) : (s.style & style::kStoredCurveMask);
  Store(std::move(s), given);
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
  s.colour = model_.barColour;
  s.style = (style & style::kStoredBarsMask) + style::kBars;
  s.histogram = true;
  Store(std::move(s), style);
}

void Plot::DrawTextAt(double x, double y, const std::string& text) {
  Paint([&](PlotPainter& p) { p.DrawTextAt(x, y, text); });
}

void Plot::DrawHistogram(const std::vector<double>& edges, const std::vector<double>& heights,
                         int offset) {
  const std::size_t n = edges.empty() ? 0 : std::min(heights.size(), edges.size() - 1);
  Paint([&](PlotPainter& p) { p.DrawHistogram(edges.data(), heights.data(), n, offset); });
}

void Plot::Render(QPaintDevice& device) const {
  QPainter painter(&device);
  PlotPainter(model_, painter).RedrawAll();
}

void Plot::SetLegendOutside(bool outside) {
  const LegendPosition inside = model_.legendPosition & ~legend::kOutside;
  const LegendPosition position = outside ? inside | legend::kOutside : inside;
  if (position == model_.legendPosition) return;
  model_.legendPosition = position;
  RedrawAll();
}

void Plot::SetTheme(PlotTheme theme) {
  if (model_.theme == theme) return;
  model_.theme = theme;
  RedrawAll();
}

void Plot::Reset() {
  const PixelRect client = model_.clientRect;
  const PlotTheme theme = model_.theme;
  model_ = PlotModel{};
  model_.Resize(client.Width(), client.Height());
  model_.theme = theme;
  RedrawAll();
}

}  // namespace tavo
