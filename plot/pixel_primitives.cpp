#include "plot/pixel_primitives.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tavo {

QFont PlotFont(int weight) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

namespace {

// Dash patterns of one-pixel pens (on, off, ... in pixels).
QList<qreal> DashPattern(PenStyle style) {
  switch (style) {
    case PenStyle::kDash:
      return {18, 6};
    case PenStyle::kDot:
      return {3, 3};
    case PenStyle::kDashDot:
      return {9, 6, 3, 6};
    case PenStyle::kDashDotDot:
      return {9, 3, 3, 3, 3, 3};
    default:
      return {};
  }
}

// Wider pens: the patterns in pixels, short enough that a legend sample
// shows a gap.
QList<qreal> WideDashPattern(PenStyle style) {
  switch (style) {
    case PenStyle::kDash:
      return {8, 4};
    case PenStyle::kDot:
      return {2, 3};
    case PenStyle::kDashDot:
      return {8, 3, 2, 3};
    case PenStyle::kDashDotDot:
      return {8, 3, 2, 3, 2, 3};
    default:
      return {};
  }
}

int Sign(int v) { return (v > 0) - (v < 0); }

// The last pixel a line from `from` to `to` covers when `to` is left out:
// one step back along the major axis, the minor axis in proportion.
QPoint ExclusiveEnd(QPoint from, QPoint to) {
  const int dx = to.x() - from.x(), dy = to.y() - from.y();
  const int steps = std::max(std::abs(dx), std::abs(dy));
  if (steps <= 1) return from;
  const auto back = [steps](int d) {
    const long long scaled = static_cast<long long>(d) * (steps - 1);
    return static_cast<int>((scaled + Sign(d) * (steps / 2)) / steps);
  };
  return QPoint(from.x() + back(dx), from.y() + back(dy));
}

bool Smooth(const QPainter& painter) { return painter.testRenderHint(QPainter::Antialiasing); }

const QPointF kPixelCentre(0.5, 0.5);

}  // namespace

QPen MakePen(const PenSpec& spec) {
  if (spec.style == PenStyle::kNone) return QPen(Qt::NoPen);
  QPen pen(ToQColor(spec.colour));
  pen.setWidth(spec.width);  // 0: cosmetic, one pixel
  // Square caps make Qt cover both end pixels of a thin line whatever its
  // direction; DrawLine then leaves out the end itself.
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  if (spec.width <= 1) {
    const QList<qreal> dashes = DashPattern(spec.style);
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);
    return pen;
  }
  // Qt counts dashes in pen widths, and square caps would close the gaps.
  QList<qreal> dashes = WideDashPattern(spec.style);
  if (dashes.isEmpty()) return pen;
  for (qreal& d : dashes) d /= spec.width;
  pen.setCapStyle(Qt::FlatCap);
  pen.setDashPattern(dashes);
  return pen;
}

QPen MakeSamplePen(const PenSpec& spec) {
  QPen pen = MakePen(spec);
  const QList<qreal> dashes = WideDashPattern(spec.style);
  if (spec.width > 1 || dashes.isEmpty()) return pen;
  pen.setCapStyle(Qt::FlatCap);
  pen.setDashPattern(dashes);
  return pen;
}

void DrawLine(QPainter& painter, QPoint from, QPoint to) {
  if (from == to) return;
  if (Smooth(painter))
    painter.drawLine(QPointF(from) + kPixelCentre, QPointF(ExclusiveEnd(from, to)) + kPixelCentre);
  else
    painter.drawLine(from, ExclusiveEnd(from, to));
}

void DrawPolyline(QPainter& painter, const std::vector<QPoint>& points) {
  if (points.size() < 2) return;
  std::vector<QPoint> drawn(points);
  const QPoint before = drawn[drawn.size() - 2];
  const QPoint end = ExclusiveEnd(before, drawn.back());
  if (end == before)
    drawn.pop_back();
  else
    drawn.back() = end;
  if (drawn.size() == 1) {
    painter.drawPoint(drawn[0]);
  } else if (Smooth(painter)) {
    std::vector<QPointF> centres;
    centres.reserve(drawn.size());
    for (const QPoint& p : drawn) centres.push_back(QPointF(p) + kPixelCentre);
    painter.drawPolyline(centres.data(), static_cast<int>(centres.size()));
  } else {
    painter.drawPolyline(drawn.data(), static_cast<int>(drawn.size()));
  }
}

void DrawRectangle(QPainter& painter, QPoint corner1, QPoint corner2) {
  const int left = std::min(corner1.x(), corner2.x());
  const int right = std::max(corner1.x(), corner2.x());
  const int top = std::min(corner1.y(), corner2.y());
  const int bottom = std::max(corner1.y(), corner2.y());
  if (right - left < 1 || bottom - top < 1) return;
  if (painter.pen().style() == Qt::NoPen) {
    painter.fillRect(QRect(left, top, right - left, bottom - top), painter.brush());
    return;
  }
  if (right - left == 1 || bottom - top == 1) {  // one column or row: the outline alone
    painter.drawLine(left, top, right - 1, bottom - 1);
    return;
  }
  // A one-pixel outline covers left..left + w, so the rectangle is w = width - 1.
  const QRect outline(left, top, right - left - 1, bottom - top - 1);
  if (Smooth(painter))
    painter.drawRect(QRectF(outline).translated(kPixelCentre));
  else
    painter.drawRect(outline);
}

void FillPolygon(QPainter& painter, const std::vector<QPoint>& points, const QColor& colour) {
  if (points.size() < 3) return;
  std::vector<QPointF> corners;
  corners.reserve(points.size());
  const QPointF shift = Smooth(painter) ? kPixelCentre : QPointF();
  for (const QPoint& p : points) corners.push_back(QPointF(p) + shift);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(corners.data(), static_cast<int>(corners.size()));
  painter.restore();
}

void FillDisc(QPainter& painter, QPoint centre, int radius, const QColor& colour) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(QPointF(centre) + kPixelCentre, radius, radius);
  painter.restore();
}

void DrawAlignedText(QPainter& painter, int x, int y, const QString& text, HAlign h, VAlign v,
                     QColor background) {
  const QFontMetrics metrics(painter.font());
  const int width = metrics.horizontalAdvance(text);
  const int left = h == HAlign::kLeft ? x : h == HAlign::kCenter ? x - width / 2 : x - width;
  const int baseline = v == VAlign::kTop      ? y + metrics.ascent()
                       : v == VAlign::kBottom ? y - metrics.descent()
                                              : y;
  if (background.alpha() != 0)
    painter.fillRect(QRect(left, baseline - metrics.ascent(), width, metrics.height()), background);
  // The painter's opaque mode (kept for hatched brushes) would fill the
  // text's whole line box too, over the descenders and underscores of a
  // line just above (a legend's rows are closer than a line's height).
  const Qt::BGMode mode = painter.backgroundMode();
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.drawText(QPoint(left, baseline), text);
  painter.setBackgroundMode(mode);
}

int BandAlpha(int bands) {
  constexpr int kManyBands = 6;
  if (bands <= kManyBands) return kBandAlpha;
  const double clear = 1.0 - kBandAlpha / 255.0;
  return static_cast<int>(std::lround(255.0 * (1.0 - std::pow(clear, 4.0 / bands))));
}

}  // namespace tavo
