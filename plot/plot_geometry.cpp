#include "plot/plot_geometry.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "plot/pixel_primitives.h"

namespace tavo {

namespace {

// Frame margins kept free by the client area's edges.
constexpr int kRightMargin = 20;
constexpr int kBottomMargin = 32;
constexpr int kTopMargin = 21;
// Pixels the plot title keeps free from the client area's right edge.
constexpr int kTitleEdgeGap = 4;
// Pixel positions below this are clamped, so a point far off the plot still
// gives a line in the right direction. No upper limit is wanted, but a
// double far beyond any screen cannot be turned into an int at all; the
// upper bound is far outside every image.
constexpr double kLowestPixel = -1000.0;
constexpr double kHighestPixel = 1.0e6;

// The legend: the box's distance from the frame's data edges (inside) or
// from the frame (outside), its padding and row height.
constexpr int kLegendMargin = 3;
constexpr int kOutsideGap = 10;
constexpr int kLegendPad = 3;
constexpr int kLegendRow = 13;
// Text after a tab starts at least this far right of the sample's left edge.
constexpr int kValueTab = 56;

int ClampToPixel(double v) {
  if (!(v >= kLowestPixel)) v = kLowestPixel;  // also NaN
  if (v > kHighestPixel) v = kHighestPixel;
  return static_cast<int>(v);  // truncates toward zero
}

// Integer part of log10|v|, truncated toward zero; 0 for v = 0.
int TruncatedLog10(double v) {
  if (v == 0.0 || !std::isfinite(v)) return 0;
  return static_cast<int>(std::trunc(std::log10(std::fabs(v))));
}

struct LegendSize {
  int width = 0;
  int height = 0;
  int nameOffset = 0;
  int valueOffset = 0;
  int listedRows = 0;
  int moreRows = 0;
};

int LegendHeight(int rows) { return kLegendRow * rows + 2 * kLegendPad; }

// Seven pixels per character of the longest name, as wide as the text needs
// when that is more. The values of all rows share one column, two spaces
// right of the longest name: one space of this light face is hardly wider
// than a glyph's own margins, and "MMFm174.25" would read as one word.
LegendSize MeasureLegend(const PlotModel& m) {
  const QFontMetrics metrics(PlotFont(kLabelWeight));
  LegendSize size;
  size.nameOffset = kLegendPad + kLegendSampleWidth + 3;
  std::size_t max_len = 0;
  int label_end = size.nameOffset, value_width = 0;
  for (std::size_t i = 0; i < m.series.size(); ++i) {
    if (!m.HasLegendRow(i)) continue;
    const PlotSeries& s = m.series[i];
    max_len = std::max(max_len, s.name.size());
    const QString name = QString::fromStdString(s.name);
    const qsizetype tab = name.indexOf(QLatin1Char('\t'));
    label_end = std::max(label_end, size.nameOffset + metrics.horizontalAdvance(name.left(tab)));
    if (tab >= 0) value_width = std::max(value_width, metrics.horizontalAdvance(name.mid(tab + 1)));
  }
  size.valueOffset =
      std::max(kLegendPad + kValueTab, label_end + metrics.horizontalAdvance(QStringLiteral("  ")));
  size.width = std::max({7 * static_cast<int>(max_len) + kLegendSampleWidth + 2 * kLegendPad,
                         label_end + kLegendPad,
                         value_width > 0 ? size.valueOffset + value_width + kLegendPad : 0});
  size.listedRows = m.LegendRowCount();
  size.height = LegendHeight(size.listedRows);
  return size;
}

// The legend cut to the rows that fit in `room` pixels of height, the last
// of them a note of how many are left out: with many overlaid Runs in a
// small window every row would cover the frame or run off the picture.
LegendSize FitLegend(LegendSize size, int room) {
  if (size.height <= room) return size;
  const int rows = size.listedRows + size.moreRows;
  const int fit = std::max(1, (room - 2 * kLegendPad) / kLegendRow);
  size.listedRows = fit - 1;
  size.moreRows = rows - size.listedRows;
  size.height = LegendHeight(fit);
  const QFontMetrics metrics(PlotFont(kLabelWeight));
  const QString note = QString::fromStdString(LegendMoreNote(size.moreRows));
  size.width = std::max(size.width, size.nameOffset + metrics.horizontalAdvance(note) + kLegendPad);
  return size;
}

bool Outside(const PlotModel& m) { return (m.legendPosition & legend::kOutside) != 0; }

// Room for the widest y label: its integer digits (at least one), its
// decimals and a few characters of 7 pixels for sign, point and gap.
int LeftMargin(const PlotModel& m) {
  const int digits = std::max({1, TruncatedLog10(m.yMax), std::abs(TruncatedLog10(m.yMin))});
  return 7 * (digits + m.yDecimals + 4);
}

// Where a legend goes: in the frame at its position code, right of the
// frame, or below the frame's labels where the right has no room.
enum class LegendPlace { kInside, kRight, kBelow };

std::optional<PixelRect> InsideCorner(const PlotModel& m, const PlotGeometry& g,
                                      const LegendSize& size) {
  int left = 0, top = 0;
  switch (m.legendPosition & legend::kHorizontalMask) {
    case legend::kLeft:
      left = g.ToPixelX(m.xMin) + kLegendMargin;
      break;
    case legend::kCentre:
      left = g.ToPixelX((m.xMin + m.xMax) / 2) - size.width / 2 + kLegendMargin;
      break;
    case legend::kRight:
      left = g.ToPixelX(m.xMax) - kLegendMargin - size.width;
      break;
    default:
      return std::nullopt;
  }
  switch (m.legendPosition & legend::kVerticalMask) {
    case legend::kTop:
      top = g.ToPixelY(m.yMax) + kLegendMargin;
      break;
    case legend::kMiddle:
      top = g.ToPixelY((m.yMin + m.yMax) / 2) - size.height / 2 + kLegendMargin;
      break;
    case legend::kBottom:
      top = g.ToPixelY(m.yMin) - kLegendMargin - size.height;
      break;
    default:
      return std::nullopt;
  }
  // A legend taller than the frame would run over the plot title.
  top = std::max(top, g.plotRect.top + kLegendMargin);
  return PixelRect{left, top, left + size.width, top + size.height};
}

std::optional<LegendLayout> PlaceLegend(const PlotModel& m, const PlotGeometry& g, LegendSize size,
                                        LegendPlace place) {
  int left = 0, top = 0;
  const int bottom = g.clientRect.bottom - kLegendMargin;
  if (place == LegendPlace::kRight) {
    left = g.plotRect.right + kOutsideGap;
    top = g.plotRect.top;
    size = FitLegend(size, bottom - top);
  } else if (place == LegendPlace::kBelow) {
    top = g.plotRect.bottom + kBottomMargin;
    size = FitLegend(size, bottom - top);
    // Under the frame's left edge, moved left (and cut) where it is wider.
    const int right = g.clientRect.right - kLegendMargin;
    left = std::max(kLegendMargin, std::min(g.plotRect.left, right - size.width));
    size.width = std::min(size.width, right - left);
  } else {
    size = FitLegend(size, g.PlotHeight() - 2 * kLegendMargin);
    const std::optional<PixelRect> corner = InsideCorner(m, g, size);
    if (!corner) return std::nullopt;
    left = corner->left;
    top = corner->top;
  }
  LegendLayout layout;
  layout.box = PixelRect{left, top, left + size.width, top + size.height};
  layout.nameOffset = size.nameOffset;
  layout.valueOffset = size.valueOffset;
  layout.listedRows = size.listedRows;
  layout.moreRows = size.moreRows;
  return layout;
}

// Centred over the frame, its bottom 2 pixels above it. The top y label
// reaches above the frame's top edge, so the title keeps right of the
// frame's left edge, and within the client area on the right: moved
// sideways where centring would cross either, elided in the middle where it
// is wider than the room.
TitleLayout PlaceTitle(const PlotModel& m, const PlotGeometry& g) {
  const QFontMetrics metrics(PlotFont(kTextWeight));
  const int room_left = g.plotRect.left;
  const int room_right = g.clientRect.right - kTitleEdgeGap;
  const QString text = metrics.elidedText(QString::fromStdString(m.plotTitle), Qt::ElideMiddle,
                                          std::max(0, room_right - room_left));
  const int width = metrics.horizontalAdvance(text);
  int left = (g.plotRect.left + g.plotRect.right) / 2 - width / 2;
  left = std::max(room_left, std::min(left, room_right - width));
  const int bottom = g.plotRect.top - 2;
  return {text.toStdString(), PixelRect{left, bottom - metrics.height(), left + width, bottom}};
}

}  // namespace

int PlotGeometry::ToPixelX(double x) const {
  return ClampToPixel(plotRect.left + (x - xMin) * xScale);
}

int PlotGeometry::ToPixelY(double y) const {
  return ClampToPixel(plotRect.bottom - (y - yMin) * yScale);
}

std::string LegendMoreNote(int more) { return "\u2026 and " + std::to_string(more) + " more"; }

PlotGeometry ComputeGeometry(const PlotModel& m, int width, int height) {
  PlotGeometry g;
  g.clientRect = PixelRect{0, 0, width, height};
  // Right of the frame the legend has the client's height below the frame's
  // top; its note of rows left out may be its widest row.
  const LegendSize legend = FitLegend(MeasureLegend(m), height - kTopMargin - kLegendMargin);
  // Outside, the frame narrows to make room for the legend on its right,
  // but keeps half the picture's width: a legend too wide for the rest
  // (long names in a small window) goes below the frame instead, which
  // keeps half the frame's height.
  const int frame_room = width - LeftMargin(m) - kRightMargin;
  const bool outside = Outside(m) && m.legendVisible;
  const bool right = outside && frame_room - legend.width - kOutsideGap >= width / 2;
  const bool below = outside && !right;
  const int legend_width = right ? legend.width + kOutsideGap : 0;
  const int full_height = height - kTopMargin - kBottomMargin;
  const int legend_height = below ? std::min(legend.height + kLegendMargin, full_height / 2) : 0;
  g.plotRect = PixelRect{g.clientRect.left + LeftMargin(m), g.clientRect.top + kTopMargin,
                         g.clientRect.right - kRightMargin - legend_width,
                         g.clientRect.bottom - kBottomMargin - legend_height};
  g.xMin = m.xMin;
  g.yMin = m.yMin;
  g.xScale = g.PlotWidth() / m.xRange;
  g.yScale = g.PlotHeight() / m.yRange;
  // A hidden legend outside keeps its place right of the frame.
  const LegendPlace place = below                               ? LegendPlace::kBelow
                            : right || (Outside(m) && !outside) ? LegendPlace::kRight
                                                                : LegendPlace::kInside;
  g.legend = PlaceLegend(m, g, legend, place);
  g.title = PlaceTitle(m, g);
  return g;
}

}  // namespace tavo
