#include "plot/plot_painter.h"

#include <QBrush>
#include <algorithm>
#include <vector>

#include "plot/axis_scaling.h"

namespace tavo {

namespace {

constexpr int kLabelWeight = 300;
constexpr int kTextWeight = 500;
constexpr int kTickLength = 7;
constexpr int kMarkerSize = 6;
constexpr int kLegendRow = 13;
constexpr int kLegendPad = 3;
constexpr int kLegendSampleWidth = 14;

QString ToQString(const std::string& s) { return QString::fromStdString(s); }

Qt::BrushStyle HatchPattern(Hatch hatch) {
  switch (hatch) {
    case Hatch::kBDiagonal:
      return Qt::BDiagPattern;
    case Hatch::kCross:
      return Qt::CrossPattern;
    case Hatch::kDiagCross:
      return Qt::DiagCrossPattern;
    case Hatch::kFDiagonal:
      return Qt::FDiagPattern;
    case Hatch::kHorizontal:
      return Qt::HorPattern;
    case Hatch::kVertical:
      return Qt::VerPattern;
  }
  return Qt::SolidPattern;
}

QBrush BarBrush(const PlotSeries& s) {
  const QColor colour = ToQColor(s.colour);
  return IsHatched(s.style) ? QBrush(colour, HatchPattern(HatchOf(s.style))) : QBrush(colour);
}

// Bars of a series hold n heights and n + 1 edges; a short edge list limits them.
std::size_t BarCount(const PlotSeries& s) {
  return s.x.empty() ? 0 : std::min(s.y.size(), s.x.size() - 1);
}

}  // namespace

PlotPainter::PlotPainter(PlotModel& model, QPainter& painter) : model_(model), painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  // Hatched brushes fill between their lines with the background colour.
  painter_.setBackgroundMode(Qt::OpaqueMode);
  painter_.setBackground(Background());
}

void PlotPainter::UseWindowPen(const PenSpec& spec) {
  model_.windowPen = spec;
  painter_.setPen(MakePen(spec));
}

void PlotPainter::RedrawAll() {
  DrawFrame();
  DrawSeries();
  DrawLegend();
  DrawPlotTitle();
}

void PlotPainter::DrawFrame() {
  const PixelRect& client = model_.clientRect;
  painter_.setBackground(Background());
  painter_.fillRect(QRect(client.left, client.top, client.Width(), client.Height()), Background());
  model_.UpdateMargins();

  const PixelRect& r = model_.plotRect;
  painter_.setPen(MakePen(PenSpec{PenStyle::kSolid, 0, model_.foregroundColour}));
  painter_.setBrush(Qt::NoBrush);
  DrawPolyline(painter_, {{r.left, r.top},
                          {r.right, r.top},
                          {r.right, r.bottom},
                          {r.left, r.bottom},
                          {r.left, r.top}});
  if (model_.yMin < 0 && model_.yMax > 0) {
    const int y0 = model_.ToPixelY(0);
    DrawLine(painter_, {r.left, y0}, {r.right, y0});
  }
  if (model_.xMin < 0 && model_.xMax > 0) {
    const int x0 = model_.ToPixelX(0);
    DrawLine(painter_, {x0, r.top}, {x0, r.bottom});
  }
  painter_.setFont(PlotFont(kLabelWeight));
  DrawXTicks();
  DrawAlignedText(painter_, (r.left + r.right) / 2, client.bottom - 4, ToQString(model_.xAxisTitle),
                  HAlign::kCenter, VAlign::kBottom, Background());
  DrawYTicks();
  DrawYAxisTitle();
}

void PlotPainter::DrawXTicks() {
  const PixelRect& r = model_.plotRect;
  for (double v : TickValues(model_.xMin, model_.xMax, model_.xStep)) {
    const int px = model_.ToPixelX(v);
    DrawLine(painter_, {px, r.bottom - kTickLength}, {px, r.bottom});
    DrawAlignedText(painter_, px, r.bottom + 3, ToQString(TickLabel(v, model_.xDecimals)),
                    HAlign::kCenter, VAlign::kTop, Background());
  }
}

void PlotPainter::DrawYTicks() {
  const PixelRect& r = model_.plotRect;
  for (double v : TickValues(model_.yMin, model_.yMax, model_.yStep)) {
    const int py = model_.ToPixelY(v);
    DrawLine(painter_, {r.left + kTickLength, py}, {r.left, py});
    // Labels sit 4 pixels below their tick so the digits centre on it; the
    // lowest stands on its tick to stay clear of the x labels.
    const int baseline = v == model_.yMin ? py : py + 4;
    DrawAlignedText(painter_, r.left - 4, baseline, ToQString(TickLabel(v, model_.yDecimals)),
                    HAlign::kRight, VAlign::kBaseline, Background());
  }
}

void PlotPainter::DrawYAxisTitle() {
  const PixelRect& r = model_.plotRect;
  painter_.save();
  painter_.translate(model_.clientRect.left + 4, (r.top + r.bottom) / 2);
  painter_.rotate(-90.0);  // a quarter turn counter-clockwise: reads upward
  DrawAlignedText(painter_, 0, 0, ToQString(model_.yAxisTitle), HAlign::kCenter, VAlign::kTop,
                  Background());
  painter_.restore();
}

void PlotPainter::DrawSeries() {
  for (const PlotSeries& s : model_.series) {
    if (!s.visible) continue;
    if (s.histogram)
      DrawHistogram(s.x.data(), s.y.data(), BarCount(s), 0);
    else if (IsBars(s.style))
      DrawBars(s);
    else
      DrawCurve(s);
  }
}

std::vector<QPoint> CurveVertices(const PlotModel& model, const PlotSeries& s) {
  const auto pixel = [&model](double x, double y) {
    return QPoint(model.ToPixelX(x), model.ToPixelY(y));
  };
  const std::size_t n = std::min(s.x.size(), s.y.size());
  std::vector<QPoint> points;
  if (n == 0) return points;
  points.reserve(2 * n);
  points.push_back(pixel(s.x[0], s.y[0]));
  for (std::size_t i = 1; i < n; ++i) {
    if (IsStep(s.style)) points.push_back(pixel(s.x[i], s.y[i - 1]));
    points.push_back(pixel(s.x[i], s.y[i]));
  }
  return points;
}

void PlotPainter::DrawCurve(const PlotSeries& s) {
  const std::vector<QPoint> points = CurveVertices(model_, s);
  if (points.empty()) return;
  if (HasLine(s.style)) {
    UseWindowPen(PenSpec{LinePenStyle(s.style), s.lineWidth, s.colour});
    DrawPolyline(painter_, points);
  }
  if (MarkerOf(s.style) != 0) {
    UseWindowPen(PenSpec{PenStyle::kSolid, s.lineWidth, s.colour});
    for (const QPoint& p : points) DrawMarker(p.x(), p.y(), MarkerOf(s.style), kMarkerSize);
  }
}

void PlotPainter::DrawMarker(int px, int py, SeriesStyle marker, int size) {
  const int h = size / 2;
  switch (marker) {
    case style::kMarkerPlus:
      DrawLine(painter_, {px, py - h}, {px, py + h + 1});
      DrawLine(painter_, {px - h, py}, {px + h + 1, py});
      break;
    case style::kMarkerTick:
      DrawLine(painter_, {px, py - 1}, {px, py + 2});
      break;
    case style::kMarkerCross:
      DrawLine(painter_, {px - h, py - h}, {px + h + 1, py + h + 1});
      DrawLine(painter_, {px - h, py + h}, {px + h + 1, py - h - 1});
      break;
    case style::kMarkerOctagon:
      DrawPolyline(painter_, {{px + 4, py - 1},
                              {px + 4, py + 1},
                              {px + 1, py + 4},
                              {px - 1, py + 4},
                              {px - 4, py + 1},
                              {px - 4, py - 1},
                              {px - 1, py - 4},
                              {px + 1, py - 4},
                              {px + 4, py - 1}});
      break;
    default:
      break;
  }
}

void PlotPainter::DrawBars(const PlotSeries& s) {
  // Bars always get an outline: "no line" draws them with a solid pen.
  const PenStyle pen_style = HasLine(s.style) ? LinePenStyle(s.style) : PenStyle::kSolid;
  painter_.setPen(MakePen(PenSpec{pen_style, s.lineWidth, s.colour}));
  painter_.setBrush(BarBrush(s));
  const int base = model_.ToPixelY(0);
  for (std::size_t i = 0; i < BarCount(s); ++i) {
    const int a = model_.ToPixelX(s.x[i]) + 1;
    const int b = model_.ToPixelX(s.x[i + 1]) - 1;
    const int top = model_.ToPixelY(s.y[i]);
    if (FillKindOf(s.style) == style::kFillOpen)
      DrawPolyline(painter_, {{a, base}, {a, top}, {b, top}, {b, base}});
    else
      DrawRectangle(painter_, {a, base}, {b, top});
  }
  painter_.setBrush(Qt::NoBrush);
}

void PlotPainter::DrawLegend() {
  if (!model_.legendVisible) return;
  const std::optional<PixelRect> box = model_.LegendBox();
  if (!box) return;
  painter_.setPen(MakePen(PenSpec{PenStyle::kSolid, 0, model_.foregroundColour}));
  painter_.setBrush(Background());
  DrawRectangle(painter_, {box->left, box->top}, {box->right, box->bottom});
  painter_.setBrush(Qt::NoBrush);
  painter_.setFont(PlotFont(kLabelWeight));

  const int sx = box->left + kLegendPad;
  for (std::size_t i = 0; i < model_.series.size(); ++i) {
    const PlotSeries& s = model_.series[i];
    const int sy = box->top + kLegendPad + kLegendRow * static_cast<int>(i);
    if (s.visible) DrawLegendSample(s, sx, sy);
    painter_.setPen(Foreground());
    // One tab stop value of sx + 56 from column 0: a label, a tab and a
    // value line the values up in one column, so the legend reads as a table.
    DrawTabbedText(painter_, sx + kLegendSampleWidth + 3, sy, ToQString(s.name), sx + 56,
                   Background());
  }
}

void PlotPainter::DrawLegendSample(const PlotSeries& s, int sx, int sy) {
  if (IsBars(s.style)) {
    // Solid also for hatched bars, outlined in the default black pen.
    painter_.setPen(MakePen(PenSpec{PenStyle::kSolid, 0, Colour{0, 0, 0}}));
    painter_.setBrush(ToQColor(s.colour));
    DrawRectangle(painter_, {sx, sy + 2}, {sx + kLegendSampleWidth, sy + 10});
    painter_.setBrush(Qt::NoBrush);
    return;
  }
  if (HasLine(s.style)) {
    UseWindowPen(PenSpec{LinePenStyle(s.style), s.lineWidth, s.colour});
    DrawLine(painter_, {sx, sy + 6}, {sx + kLegendSampleWidth, sy + 6});
  }
  if (MarkerOf(s.style) != 0) {
    UseWindowPen(PenSpec{PenStyle::kSolid, s.lineWidth, s.colour});
    DrawMarker(sx + 7, sy + 6, MarkerOf(s.style), kMarkerSize);
  }
}

void PlotPainter::DrawPlotTitle() {
  // Centred over the plot, its bottom 2 pixels above the frame.
  DrawTextAt((model_.xMin + model_.xMax) / 2, model_.yMax + 2 / model_.yScale, model_.plotTitle,
             HAlign::kCenter, VAlign::kBottom);
}

void PlotPainter::DrawTextAt(double x, double y, const std::string& text, HAlign h, VAlign v) {
  const QFont previous = painter_.font();
  painter_.setFont(PlotFont(kTextWeight));
  painter_.setPen(Foreground());
  DrawAlignedText(painter_, model_.ToPixelX(x), model_.ToPixelY(y), ToQString(text), h, v,
                  Background());
  painter_.setFont(previous);
}

void PlotPainter::DrawHistogram(const double* edges, const double* heights, std::size_t n,
                                int offset) {
  painter_.setPen(MakePen(model_.windowPen));
  painter_.setBrush(ToQColor(model_.barColour));
  const int base = model_.ToPixelY(0);
  for (std::size_t i = 0; i < n; ++i) {
    const int a = model_.ToPixelX(edges[i]) + offset + 1;
    const int b = model_.ToPixelX(edges[i + 1]) + offset - 1;
    const int top = model_.ToPixelY(heights[i]);
    if (model_.barStyle == kFilledBars)
      DrawRectangle(painter_, {a, base}, {b, top});
    else
      DrawPolyline(painter_, {{a, base}, {a, top}, {b, top}, {b, base}});
  }
  painter_.setBrush(Qt::NoBrush);
}

}  // namespace tavo
