/*
 * Keeps the axis bounds, spans, steps and decimals consistent with one another, and manages the
 * series list behind the legend. Fitting and extending both gather bounds from the data, store
 * them through SetRanges and finish in AutoScale, which rounds them. Pixel positions and the
 * legend box are worked out afresh from the current state on each call, so they can't go stale
 * after a change.
 */
#include "plot/plot_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plot/axis_scaling.h"
#include "plot/plot_geometry.h"

namespace tavo {

void PlotModel::SetRanges(double x_min, double x_max, double y_min, double y_max) {
  xMin = x_min;
  xMax = x_max;
  yMin = y_min;
  yMax = y_max;
  xRange = xMax - xMin;
  yRange = yMax - yMin;
}

void PlotModel::AutoScale() {
  NiceRange(xMin, xMax, xStep);
  NiceRange(yMin, yMax, yStep);
  // Widening to whole bounds keeps the data inside: 0.5 to 3.5 with step 0.5 becomes 0 to 4 with
  // step 1.
  if (xWholeNumbers && xStep < 1.0) {
    xStep = 1.0;
    xMin = std::floor(xMin);
    xMax = std::ceil(xMax);
  }
  // The rounding above moved the bounds, so the spans must be renewed before the decimals are
  // derived from them.
  xRange = xMax - xMin;
  yRange = yMax - yMin;
  xDecimals = xWholeNumbers ? 0 : AxisDecimals(xRange);
  yDecimals = AxisDecimals(yRange);
}

namespace {

// 3 to 8 becomes 0 to 8, and -8 to -3 becomes -8 to 0; a range already spanning zero stays.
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
  // Widening follows the zero forcing, which may already have opened a single-valued range: all 5s
  // become 0 to 5.
  WidenDegenerate(x_lo, x_hi);
  WidenDegenerate(y_lo, y_hi);
  SetRanges(x_lo, x_hi, y_lo, y_hi);
  AutoScale();
}

void PlotModel::ExtendRangesToData(const double* x, std::size_t nx, const double* y,
                                   std::size_t ny) {
  // Starts from the current bounds, so the axes never shrink here: 0 to 10 with data 3 to 12
  // passes on 0 to 12.
  SetRanges(std::min(xMin, ArrayMin(x, nx)), std::max(xMax, ArrayMax(x, nx)),
            std::min(yMin, ArrayMin(y, ny)), std::max(yMax, ArrayMax(y, ny)));
  AutoScale();
}

void PlotModel::Resize(int width, int height) { clientRect = PixelRect{0, 0, width, height}; }

PlotGeometry PlotModel::Geometry() const {
  return ComputeGeometry(*this, clientRect.Width(), clientRect.Height());
}

// Each call lays out the whole plot; for many points, take one Geometry() and reuse it.
int PlotModel::ToPixelX(double x) const { return Geometry().ToPixelX(x); }

int PlotModel::ToPixelY(double y) const { return Geometry().ToPixelY(y); }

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

// Needs i < series.size(). Groups -1, 2, 2, -1 give rows to series 0, 1 and 3; hidden series count
// too.
bool PlotModel::HasLegendRow(std::size_t i) const {
  const int group = series[i].group;
  if (group < 0) return true;
  return std::none_of(series.begin(), series.begin() + static_cast<std::ptrdiff_t>(i),
                      [group](const PlotSeries& s) { return s.group == group; });
}

int PlotModel::LegendRowCount() const {
  int rows = 0;
  for (std::size_t i = 0; i < series.size(); ++i) rows += HasLegendRow(i);
  return rows;
}

std::optional<PixelRect> PlotModel::LegendBox() const {
  const std::optional<LegendLayout> legend = Geometry().legend;
  if (!legend) return std::nullopt;
  return legend->box;
}

}  // namespace tavo
