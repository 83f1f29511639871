#include "plot/plot_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plot/axis_scaling.h"

namespace tavo {

namespace {

// No upper limit is wanted, but a double far beyond any screen cannot be
// turned into an int at all; this bound is far outside every image.
constexpr double kHighestPixel = 1.0e6;

int ClampToPixel(double v) {
  if (!(v >= PlotModel::kLowestPixel)) v = PlotModel::kLowestPixel;  // also NaN
  if (v > kHighestPixel) v = kHighestPixel;
  return static_cast<int>(v);  // truncates toward zero
}

// Integer part of log10|v|, truncated toward zero; 0 for v = 0.
int TruncatedLog10(double v) {
  if (v == 0.0 || !std::isfinite(v)) return 0;
  return static_cast<int>(std::trunc(std::log10(std::fabs(v))));
}

}  // namespace

void PlotModel::UpdateScales() {
  xScale = plotWidth / xRange;
  yScale = plotHeight / yRange;
}

void PlotModel::SetRanges(double x_min, double x_max, double y_min, double y_max) {
  xMin = x_min;
  xMax = x_max;
  yMin = y_min;
  yMax = y_max;
  xRange = xMax - xMin;
  yRange = yMax - yMin;
  UpdateScales();
}

void PlotModel::AutoScale() {
  NiceRange(xMin, xMax, xStep);
  NiceRange(yMin, yMax, yStep);
  xRange = xMax - xMin;
  yRange = yMax - yMin;
  UpdateScales();
  xDecimals = AxisDecimals(xRange);
  yDecimals = AxisDecimals(yRange);
}

namespace {

void ForceZero(double& lo, double& hi) {
  if (lo > 0.0) lo = 0.0;
  if (hi < 0.0) hi = 0.0;
}

// An empty or single-valued axis still needs a positive range to round.
void WidenDegenerate(double lo, double& hi) {
  if (std::fabs(hi - lo) < kTinyRange) hi += kTinyRange;
}

}  // namespace

void PlotModel::FitRangesToData(const double* x, std::size_t nx, const double* y, std::size_t ny,
                                std::int32_t zero_mode) {
  double x_lo = ArrayMin(x, nx), x_hi = ArrayMax(x, nx);
  double y_lo = ArrayMin(y, ny), y_hi = ArrayMax(y, ny);
  if (zero_mode == kZeroY || zero_mode == kZeroBoth) ForceZero(y_lo, y_hi);
  if (zero_mode == kZeroX || zero_mode == kZeroBoth) ForceZero(x_lo, x_hi);
  WidenDegenerate(x_lo, x_hi);
  WidenDegenerate(y_lo, y_hi);
  SetRanges(x_lo, x_hi, y_lo, y_hi);
  AutoScale();
}

void PlotModel::ExtendRangesToData(const double* x, std::size_t nx, const double* y,
                                   std::size_t ny) {
  SetRanges(std::min(xMin, ArrayMin(x, nx)), std::max(xMax, ArrayMax(x, nx)),
            std::min(yMin, ArrayMin(y, ny)), std::max(yMax, ArrayMax(y, ny)));
  AutoScale();
}

void PlotModel::Resize(int width, int height) {
  clientRect = PixelRect{0, 0, width, height};
  bitmapWidth = width;
  bitmapHeight = height;
  plotRect = PixelRect{20, 10, clientRect.right - kRightMargin, clientRect.bottom - kBottomMargin};
  plotHeight = plotRect.Height();
  plotWidth = plotRect.Width();
  UpdateScales();
}

void PlotModel::UpdateMargins() {
  plotRect.right = clientRect.right - kRightMargin;
  plotRect.bottom = clientRect.bottom - kBottomMargin;
  plotRect.top = clientRect.top + kTopMargin;
  // Room for the widest y label: its integer digits (at least one), its
  // decimals and a few characters of 7 pixels for sign, point and gap.
  const int digits = std::max({1, TruncatedLog10(yMax), std::abs(TruncatedLog10(yMin))});
  plotRect.left = clientRect.left + 7 * (digits + yDecimals + 4);
  plotWidth = plotRect.Width();
  plotHeight = plotRect.Height();
  UpdateScales();
}

int PlotModel::ToPixelX(double x) const {
  return ClampToPixel(plotRect.left + (x - xMin) * xScale);
}

int PlotModel::ToPixelY(double y) const {
  return ClampToPixel(plotRect.bottom - (y - yMin) * yScale);
}

std::size_t PlotModel::StoreSeries(PlotSeries s) {
  for (std::size_t i = 0; i < series.size(); ++i) {
    if (series[i].name == s.name) {
      series[i] = std::move(s);
      return i;
    }
  }
  series.push_back(std::move(s));
  return series.size() - 1;
}

int PlotModel::VisibleSeriesCount() const {
  return static_cast<int>(
      std::count_if(series.begin(), series.end(), [](const PlotSeries& s) { return s.visible; }));
}

std::optional<PixelRect> PlotModel::LegendBox() const {
  constexpr int kMargin = 3;
  std::size_t max_len = 0;
  for (const PlotSeries& s : series) max_len = std::max(max_len, s.name.size());
  const int width = 7 * static_cast<int>(max_len) + 14 + 2 * kMargin;
  const int height = 13 * static_cast<int>(series.size()) + 2 * kMargin;

  int left = 0, top = 0;
  switch (legendPosition & legend::kHorizontalMask) {
    case legend::kLeft:
      left = ToPixelX(xMin) + kMargin;
      break;
    case legend::kCentre:
      left = ToPixelX((xMin + xMax) / 2) - width / 2 + kMargin;
      break;
    case legend::kRight:
      left = ToPixelX(xMax) - kMargin - width;
      break;
    default:
      return std::nullopt;
  }
  switch (legendPosition & legend::kVerticalMask) {
    case legend::kTop:
      top = ToPixelY(yMax) + kMargin;
      break;
    case legend::kMiddle:
      top = ToPixelY((yMin + yMax) / 2) - height / 2 + kMargin;
      break;
    case legend::kBottom:
      top = ToPixelY(yMin) - kMargin - height;
      break;
    default:
      return std::nullopt;
  }
  return PixelRect{left, top, left + width, top + height};
}

}  // namespace tavo
