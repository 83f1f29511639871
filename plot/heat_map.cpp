/*
 * Turns a comparison's pairwise similarities into a square colour picture and draws it on a new
 * image, a paint device or a painter already open. HeatMapOf gathers and orders the values,
 * LayOutHeatMap fixes the rectangles in pixels, and PaintOn draws from those two alone. Names and
 * values are in drawing order by then, and NaN marks an undefined cell throughout. A layout fits
 * only the map it was computed from.
 */
#include "plot/heat_map.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "compare/cluster_order.h"
#include "plot/plot_export.h"

namespace tavo {
namespace {

constexpr int kMargin = 12;
constexpr int kTitleHeight = 26;
constexpr int kLabelGap = 4;
constexpr int kMaxLabelWidth = 140;
constexpr int kScaleGap = 18;
constexpr int kScaleWidth = 18;
constexpr int kScaleTextWidth = 80;
constexpr Colour kInk{32, 32, 32};

QColor ToQColor(Colour c) { return QColor(c.r, c.g, c.b); }

QFont LabelFont(int pixels) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixels);
  return font;
}

// Side of a cell: large for a few assemblages, at least 8 pixels while the
// names are written (a line of text each), and a fixed square of about
// 800 pixels beyond.
double CellSide(std::size_t n) {
  const auto count = static_cast<double>(n);
  if (n > kLabelledAssemblages) return 800.0 / count;
  // Whole pixels keep labelled cells equal: 20 names give 32, 100 give 6 raised to 8, and 5 give
  // 128 cut to 48.
  return std::clamp(std::floor(640.0 / count), 8.0, 48.0);
}

bool AnyUndefined(const HeatMap& map) {
  return std::any_of(map.values.begin(), map.values.end(), [](double v) { return std::isnan(v); });
}

// The cells as an image of one pixel a cell, scaled up as a whole.
QImage CellImage(const HeatMap& map) {
  const auto n = static_cast<int>(map.names.size());
  QImage cells(n, n, QImage::Format_RGB32);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      cells.setPixel(j, i,
                     ToQColor(HeatColour(map.values[static_cast<std::size_t>(i * n + j)])).rgb());
  return cells;
}

void PaintLabels(QPainter& p, const HeatMap& map, const HeatMapLayout& l) {
  if (l.labelPixels == 0) return;
  p.setFont(LabelFont(l.labelPixels));
  const QFontMetrics metrics(p.font());
  const double cell = static_cast<double>(l.grid.height()) / static_cast<double>(map.names.size());
  for (std::size_t i = 0; i < map.names.size(); ++i) {
    const QString name =
        metrics.elidedText(QString::fromStdString(map.names[i]), Qt::ElideMiddle, l.labelWidth);
    const int top = l.grid.top() + static_cast<int>(std::lround(cell * static_cast<double>(i)));
    const int side = static_cast<int>(std::lround(cell));
    // Row names to the left, right-aligned; column names below, read upwards.
    p.drawText(QRect(l.grid.left() - kLabelGap - l.labelWidth, top, l.labelWidth, side),
               Qt::AlignRight | Qt::AlignVCenter, name);
    p.save();
    // The grid is square, so a row's offset from the top serves as the column's offset from the
    // left. After the turn local x runs up the page, so the range -labelWidth to 0 hangs below the
    // grid and right alignment ends each name at its edge.
    p.translate(top - l.grid.top() + l.grid.left(), l.grid.bottom() + 1 + kLabelGap);
    p.rotate(-90);
    p.drawText(QRect(-l.labelWidth, 0, l.labelWidth, side), Qt::AlignRight | Qt::AlignVCenter,
               name);
    p.restore();
  }
}

void PaintScale(QPainter& p, const HeatMapLayout& l) {
  const QRect& bar = l.scale;
  for (int y = 0; y < bar.height(); ++y) {
    // 1 on the top row and 0 on the bottom one; max keeps a bar one pixel high from dividing by
    // zero.
    const double s = 1.0 - static_cast<double>(y) / std::max(1, bar.height() - 1);
    p.fillRect(QRect(bar.left(), bar.top() + y, bar.width(), 1), ToQColor(HeatColour(s)));
  }
  p.setPen(ToQColor(kInk));
  p.drawRect(bar.adjusted(0, 0, -1, -1));
  p.setFont(LabelFont(11));
  for (int t = 0; t <= 4; ++t) {
    // Measured up from the bottom, so t = 4 lands exactly on the top row, 319 pixels up in a bar
    // 320 high.
    const int y = bar.bottom() - static_cast<int>(std::lround((bar.height() - 1) * t / 4.0));
    p.drawLine(bar.right() + 1, y, bar.right() + 4, y);
    p.drawText(QRect(bar.right() + 7, y - 8, kScaleTextWidth - 7, 16),
               Qt::AlignLeft | Qt::AlignVCenter, QString::number(t / 4.0));
  }
  p.drawText(QRect(bar.left() - 4, bar.top() - 20, kScaleTextWidth + kScaleWidth, 16),
             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("similarity"));
  if (l.undefined.isEmpty()) return;
  p.fillRect(l.undefined, ToQColor(kUndefinedColour));
  p.drawRect(l.undefined.adjusted(0, 0, -1, -1));
  p.drawText(QRect(l.undefined.right() + 7, l.undefined.top() - 2, kScaleTextWidth, 16),
             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("undefined"));
}

}  // namespace

Colour HeatColour(double s) {
  // Tested first because clamp lets NaN through and its conversion to int is undefined.
  if (std::isnan(s)) return kUndefinedColour;
  // Stops of a perceptually uniform violet-blue-green-yellow scale, which
  // stays ordered in grey and for the colour-blind.
  static constexpr Colour kStops[] = {
      {68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}};
  const double x = std::clamp(s, 0.0, 1.0) * 4.0;
  // Four segments join the five stops: 0.6 gives x = 2.4, segment 2 and f = 0.4, so red goes from
  // 33 towards 94 and becomes 57. The min keeps 1.0 in segment 3 with f = 1, instead of reading
  // past the last stop.
  const int i = std::min(3, static_cast<int>(x));
  const double f = x - i;
  const auto mix = [f](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * f));
  };
  const Colour a = kStops[i], b = kStops[i + 1];
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

HeatMap HeatMapOf(const CompareResult& r, Measure m, bool observed, bool clustered) {
  const std::size_t n = r.names.size();
  const auto column = static_cast<std::size_t>(std::find(r.measures.begin(), r.measures.end(), m) -
                                               r.measures.begin());
  // Only pairs k < l are looked up and each is written to both halves; the diagonal keeps its
  // initial 1.
  std::vector<double> similarity(n * n, 1.0);
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t l = k + 1; l < n; ++l) {
      const MeasureRow& row = r.PairRow(PairIndex(k, l, n), column);
      similarity[k * n + l] = similarity[l * n + k] = observed ? row.observed : row.estimate;
    }
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  if (clustered) {
    std::vector<double> distance(similarity);
    for (double& d : distance) d = 1.0 - d;
    order = AverageLinkageOrder(distance, n);
  }
  HeatMap map;
  // order[i] is the input index drawn at position i, applied to names, rows and columns alike.
  // With order {2, 0, 1}, cell (0, 1) comes from similarity[2 * 3 + 0], the pair of inputs 2 and
  // 0.
  for (std::size_t i : order) map.names.push_back(r.names[i]);
  map.values.resize(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) map.values[i * n + j] = similarity[order[i] * n + order[j]];
  return map;
}

HeatMapLayout LayOutHeatMap(const HeatMap& map) {
  HeatMapLayout l;
  const std::size_t n = map.names.size();
  const double cell = CellSide(n);
  const int side = static_cast<int>(std::lround(cell * static_cast<double>(n)));
  if (n <= kLabelledAssemblages) {
    // One pixel less than the cell, so 7 to 12 here and never the 0 that stands for no names.
    l.labelPixels = std::min(12, static_cast<int>(cell) - 1);
    const QFontMetrics metrics(LabelFont(l.labelPixels));
    for (const std::string& name : map.names)
      l.labelWidth =
          std::max(l.labelWidth, metrics.horizontalAdvance(QString::fromStdString(name)));
    l.labelWidth = std::min(l.labelWidth + 2, kMaxLabelWidth);
  }
  const int labels = l.labelPixels == 0 ? 0 : l.labelWidth + kLabelGap;
  l.title = QRect(kMargin, kMargin / 2, 0, kTitleHeight);
  l.grid = QRect(kMargin + labels, kMargin / 2 + kTitleHeight + 16, side, side);
  // A small map gets a bar taller than its grid, 120 beside a single 48-pixel cell, which is why
  // the height below takes the maximum of both.
  const int barHeight = std::clamp(side, 120, 320);
  l.scale = QRect(l.grid.right() + 1 + kScaleGap, l.grid.top(), kScaleWidth, barHeight);
  if (AnyUndefined(map))
    l.undefined = QRect(l.scale.left(), l.scale.bottom() + 24, kScaleWidth, 14);
  const int width = l.scale.right() + 1 + kScaleTextWidth + kMargin;
  // Without a swatch, undefined is a null rectangle whose bottom is -1, so it drops out of the
  // max.
  const int height = std::max(l.grid.bottom() + 1 + labels,
                              std::max(l.scale.bottom(), l.undefined.bottom()) + 20) +
                     kMargin;
  l.size = QSize(width, height);
  l.title.setWidth(width - 2 * kMargin);
  return l;
}

namespace {

void PaintOn(QPainter& p, const HeatMap& map, const HeatMapLayout& l) {
  // Background first, since it covers everything else. The ink pen set next also writes the row
  // and column names, because PaintLabels sets only a font.
  p.fillRect(QRect(QPoint(0, 0), l.size), Qt::white);
  p.setPen(ToQColor(kInk));
  QFont title = LabelFont(14);
  title.setBold(true);
  p.setFont(title);
  p.drawText(l.title, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(map.title));
  p.drawImage(l.grid, CellImage(map));
  PaintLabels(p, map, l);
  PaintScale(p, l);
}

}  // namespace

void PaintHeatMap(QPaintDevice& device, const HeatMap& map, const HeatMapLayout& l) {
  QPainter p(&device);
  PaintOn(p, map, l);
}

void FitHeatMap(QPainter& painter, QSize area, const HeatMap& map) {
  const HeatMapLayout l = LayOutHeatMap(map);
  // PaintOn whitens only the map's own rectangle, so the bands left over by scaling are filled
  // here.
  painter.fillRect(QRect(QPoint(0, 0), area), Qt::white);
  // The smaller ratio keeps both sides inside the area; translate comes before scale so that its
  // offsets count in area pixels.
  const double scale = std::min(static_cast<double>(area.width()) / l.size.width(),
                                static_cast<double>(area.height()) / l.size.height());
  painter.save();
  painter.translate((area.width() - scale * l.size.width()) / 2,
                    (area.height() - scale * l.size.height()) / 2);
  painter.scale(scale, scale);
  PaintOn(painter, map, l);
  painter.restore();
}

QImage RenderHeatMap(const HeatMap& map) {
  const HeatMapLayout layout = LayOutHeatMap(map);
  QImage image(layout.size, QImage::Format_RGB32);
  PaintHeatMap(image, map, layout);
  return image;
}

bool SaveHeatMap(const HeatMap& map, const std::string& path, MessageLog& log) {
  const HeatMapLayout layout = LayOutHeatMap(map);
  return SavePicture(
      RenderHeatMap(map), [&](QPaintDevice& device) { PaintHeatMap(device, map, layout); }, path,
      log);
}

}  // namespace tavo
