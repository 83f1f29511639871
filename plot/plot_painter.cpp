#include "plot/plot_painter.h"

#include <QBrush>
#include <QFontMetrics>
#include <algorithm>
#include <vector>

#include "plot/axis_scaling.h"

namespace tavo {

namespace {

constexpr int kTickLength = 7;
constexpr int kMarkerSize = 6;
constexpr int kDotRadius = 4;
constexpr int kLegendRow = 13;
constexpr int kLegendPad = 3;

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

QBrush BarBrush(const SeriesLook& look) {
  const QColor colour = ToQColor(look.fill);
  return IsHatched(look.style) ? QBrush(colour, HatchPattern(HatchOf(look.style))) : QBrush(colour);
}

// Bars of a series hold n heights and n + 1 edges; a short edge list limits them.
std::size_t BarCount(const PlotSeries& s) {
  return s.x.empty() ? 0 : std::min(s.y.size(), s.x.size() - 1);
}

// The smallest stride k such that labels 0, k, 2k, ... keep at least `gap`
// pixels between each other along the axis; spans are [from, to) pairs in
// axis order.
std::size_t LabelStride(const std::vector<std::pair<int, int>>& spans, int gap) {
  for (std::size_t k = 1; k < spans.size(); ++k) {
    bool clear = true;
    for (std::size_t i = 0; i + k < spans.size() && clear; i += k)
      clear = spans[i + k].first - spans[i].second >= gap;
    if (clear) return k;
  }
  return std::max<std::size_t>(spans.size(), 1);
}

}  // namespace

PlotPainter::PlotPainter(const PlotModel& model, QPainter& painter)
    : model_(model),
      painter_(painter),
      geometry_(ComputeGeometry(model, painter.device()->width(), painter.device()->height())),
      places_(PaletteSlots(model)),
      band_alpha_(BandAlpha(static_cast<int>(
          std::count_if(model.series.begin(), model.series.end(),
                        [](const PlotSeries& s) { return s.visible && s.band; })))) {
  painter_.setRenderHint(QPainter::Antialiasing, model_.theme == PlotTheme::kLight);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  // Hatched brushes fill between their lines with the background colour.
  painter_.setBackgroundMode(Qt::OpaqueMode);
  painter_.setBackground(Background());
}

void PlotPainter::RedrawAll() {
  if (model_.series.empty() && model_.texts.empty() && !model_.emptyHint.empty()) {
    DrawEmptyFrame();
    return;
  }
  DrawFrame();
  DrawSeries();
  DrawTexts();
  DrawLegend();
  DrawPlotTitle();
}

void PlotPainter::DrawFrame() {
  const PixelRect& client = geometry_.clientRect;
  painter_.setBackground(Background());
  painter_.fillRect(QRect(client.left, client.top, client.Width(), client.Height()), Background());

  const PixelRect& r = geometry_.plotRect;
  DrawBorder();
  if (model_.yMin < 0 && model_.yMax > 0) {
    const int y0 = geometry_.ToPixelY(0);
    DrawLine(painter_, {r.left, y0}, {r.right, y0});
  }
  // Named places have no zero.
  if (model_.xMin < 0 && model_.xMax > 0 && model_.xCategories.empty()) {
    const int x0 = geometry_.ToPixelX(0);
    DrawLine(painter_, {x0, r.top}, {x0, r.bottom});
  }
  painter_.setFont(PlotFont(kLabelWeight));
  DrawXTicks();
  DrawAlignedText(painter_, (r.left + r.right) / 2, client.bottom - 4, ToQString(model_.xAxisTitle),
                  HAlign::kCenter, VAlign::kBottom, Background());
  DrawYTicks();
  DrawYAxisTitle();
}

void PlotPainter::DrawBorder() {
  const PixelRect& r = geometry_.plotRect;
  painter_.setPen(MakePen(
      PenSpec{PenStyle::kSolid, 0, ThemeForeground(model_.theme, model_.foregroundColour)}));
  painter_.setBrush(Qt::NoBrush);
  DrawPolyline(painter_, {{r.left, r.top},
                          {r.right, r.top},
                          {r.right, r.bottom},
                          {r.left, r.bottom},
                          {r.left, r.top}});
}

void PlotPainter::DrawEmptyFrame() {
  const PixelRect& client = geometry_.clientRect;
  painter_.fillRect(QRect(client.left, client.top, client.Width(), client.Height()), Background());
  const PixelRect& r = geometry_.plotRect;
  DrawBorder();
  painter_.setFont(PlotFont(kLabelWeight));
  DrawAlignedText(painter_, (r.left + r.right) / 2, (r.top + r.bottom) / 2,
                  ToQString(model_.emptyHint), HAlign::kCenter, VAlign::kBaseline, Background());
}

// Every tick gets its line; labels that would run into each other are
// thinned to every second, fifth, ... one, counted from the lowest. Named
// places, when the model has them, take the numbered ticks' place.
void PlotPainter::DrawXTicks() {
  if (!model_.xCategories.empty()) {
    DrawXCategories();
    return;
  }
  const PixelRect& r = geometry_.plotRect;
  const QFontMetrics metrics(painter_.font());
  const std::vector<double> ticks = TickValues(model_.xMin, model_.xMax, model_.xStep);
  std::vector<QString> labels;
  std::vector<std::pair<int, int>> spans;
  for (double v : ticks) {
    labels.push_back(ToQString(TickLabel(v, model_.xDecimals)));
    const int width = metrics.horizontalAdvance(labels.back());
    const int left = geometry_.ToPixelX(v) - width / 2;
    spans.emplace_back(left, left + width);
  }
  const std::size_t stride = LabelStride(spans, metrics.horizontalAdvance(QLatin1Char(' ')));
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const int px = geometry_.ToPixelX(ticks[i]);
    DrawLine(painter_, {px, r.bottom - kTickLength}, {px, r.bottom});
    if (i % stride == 0)
      DrawAlignedText(painter_, px, r.bottom + 3, labels[i], HAlign::kCenter, VAlign::kTop,
                      Background());
  }
}

// Every place is named, however narrow: a name wider than the room to its
// neighbours is shortened in the middle rather than left out, since no
// other label would say which group it is.
void PlotPainter::DrawXCategories() {
  const PixelRect& r = geometry_.plotRect;
  const QFontMetrics metrics(painter_.font());
  const std::vector<AxisCategory>& places = model_.xCategories;
  const int space = metrics.horizontalAdvance(QLatin1Char(' '));
  for (std::size_t i = 0; i < places.size(); ++i) {
    const int px = geometry_.ToPixelX(places[i].x);
    const PixelRect& client = geometry_.clientRect;
    int room = 2 * std::min(px - client.left, client.right - px);
    if (i > 0) room = std::min(room, px - geometry_.ToPixelX(places[i - 1].x) - space);
    if (i + 1 < places.size())
      room = std::min(room, geometry_.ToPixelX(places[i + 1].x) - px - space);
    DrawLine(painter_, {px, r.bottom - kTickLength}, {px, r.bottom});
    const QString label =
        metrics.elidedText(ToQString(places[i].label), Qt::ElideMiddle, std::max(room, space));
    DrawAlignedText(painter_, px, r.bottom + 3, label, HAlign::kCenter, VAlign::kTop, Background());
  }
}

void PlotPainter::DrawYTicks() {
  const PixelRect& r = geometry_.plotRect;
  const QFontMetrics metrics(painter_.font());
  const std::vector<double> ticks = TickValues(model_.yMin, model_.yMax, model_.yStep);
  std::vector<int> baselines;
  std::vector<std::pair<int, int>> spans;  // upward along the axis: negated rows
  for (double v : ticks) {
    const int py = geometry_.ToPixelY(v);
    // Labels sit 4 pixels below their tick so the digits centre on it; the
    // lowest stands on its tick to stay clear of the x labels.
    baselines.push_back(v == model_.yMin ? py : py + 4);
    spans.emplace_back(-(baselines.back() + metrics.descent()),
                       -(baselines.back() - metrics.ascent()));
  }
  const std::size_t stride = LabelStride(spans, 0);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const int py = geometry_.ToPixelY(ticks[i]);
    DrawLine(painter_, {r.left + kTickLength, py}, {r.left, py});
    if (i % stride == 0)
      DrawAlignedText(painter_, r.left - 4, baselines[i],
                      ToQString(TickLabel(ticks[i], model_.yDecimals)), HAlign::kRight,
                      VAlign::kBaseline, Background());
  }
}

void PlotPainter::DrawYAxisTitle() {
  const PixelRect& r = geometry_.plotRect;
  painter_.save();
  painter_.translate(geometry_.clientRect.left + 4, (r.top + r.bottom) / 2);
  painter_.rotate(-90.0);  // a quarter turn counter-clockwise: reads upward
  DrawAlignedText(painter_, 0, 0, ToQString(model_.yAxisTitle), HAlign::kCenter, VAlign::kTop,
                  Background());
  painter_.restore();
}

std::vector<int> PaletteSlots(const PlotModel& model) {
  std::vector<int> places(model.series.size(), -1);
  int next = 0;
  for (std::size_t i = 0; i < model.series.size(); ++i) {
    const PlotSeries& s = model.series[i];
    if (!s.visible || s.neutral) continue;
    places[i] = s.group >= 0 ? s.group : next++;
  }
  return places;
}

SeriesLook PlotPainter::LookOf(const PlotSeries& s, int slot) const {
  return ThemeLook(model_.theme, s, slot, model_.penColour, model_.barColour);
}

SeriesLook PlotPainter::LookOf(std::size_t i) const {
  const PlotSeries& s = model_.series[i];
  if (!s.neutral) return LookOf(s, places_[i]);
  const Colour ink = ThemeForeground(model_.theme, model_.foregroundColour);
  return {ink, ink, s.style};
}

// Bands first, so that a shaded interval never hides a line.
void PlotPainter::DrawSeries() {
  for (std::size_t i = 0; i < model_.series.size(); ++i) {
    const PlotSeries& s = model_.series[i];
    if (s.visible && s.band) DrawBand(s, LookOf(i));
  }
  for (std::size_t i = 0; i < model_.series.size(); ++i) {
    const PlotSeries& s = model_.series[i];
    if (!s.visible || s.band) continue;
    const SeriesLook look = LookOf(i);
    if (s.histogram)
      DrawHistogramBars(s.x.data(), s.y.data(), BarCount(s), look);
    else if (IsBars(s.style))
      DrawBars(s, look);
    else
      DrawCurve(s, look);
  }
}

// Up along the upper edge, back along the lower one.
void PlotPainter::DrawBand(const PlotSeries& s, const SeriesLook& look) {
  const std::size_t n = std::min({s.x.size(), s.y.size(), s.upper.size()});
  std::vector<QPoint> outline;
  outline.reserve(2 * n);
  for (std::size_t i = 0; i < n; ++i)
    outline.emplace_back(geometry_.ToPixelX(s.x[i]), geometry_.ToPixelY(s.upper[i]));
  for (std::size_t i = n; i-- > 0;)
    outline.emplace_back(geometry_.ToPixelX(s.x[i]), geometry_.ToPixelY(s.y[i]));
  FillPolygon(painter_, outline, BandColour(look.colour, band_alpha_));
}

std::vector<QPoint> CurveVertices(const PlotGeometry& geometry, const PlotSeries& s) {
  const auto pixel = [&geometry](double x, double y) {
    return QPoint(geometry.ToPixelX(x), geometry.ToPixelY(y));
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

void PlotPainter::DrawCurve(const PlotSeries& s, const SeriesLook& look) {
  const std::vector<QPoint> points = CurveVertices(geometry_, s);
  if (points.empty()) return;
  if (HasLine(look.style)) {
    QPen pen = MakePen(PenSpec{LinePenStyle(look.style), s.lineWidth, look.colour});
    if (s.faint) pen.setColor(BandColour(look.colour));
    painter_.setPen(pen);
    if (s.segments) {
      for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        DrawLine(painter_, points[i], points[i + 1]);
    } else {
      DrawPolyline(painter_, points);
    }
  }
  if (MarkerOf(look.style) != 0) {
    painter_.setPen(MakePen(PenSpec{PenStyle::kSolid, s.lineWidth, look.colour}));
    for (const QPoint& p : points) DrawMarker(p.x(), p.y(), MarkerOf(look.style), kMarkerSize);
  }
  if (s.dots) {
    const int radius = s.dotRadius > 0 ? s.dotRadius : kDotRadius;
    for (const QPoint& p : points) FillDisc(painter_, p, radius, ToQColor(look.colour));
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

void PlotPainter::DrawBars(const PlotSeries& s, const SeriesLook& look) {
  // Bars always get an outline: "no line" draws them with a solid pen.
  const PenStyle pen_style = HasLine(look.style) ? LinePenStyle(look.style) : PenStyle::kSolid;
  painter_.setPen(MakePen(PenSpec{pen_style, s.lineWidth, look.colour}));
  painter_.setBrush(BarBrush(look));
  DrawBarShapes(s.x.data(), s.y.data(), BarCount(s), FillKindOf(look.style) == style::kFillOpen);
}

// Bar i spans edges i and i + 1, a pixel in from each, from the zero line
// up to its height; open bars leave the zero line out. Leaves no brush.
void PlotPainter::DrawBarShapes(const double* edges, const double* heights, std::size_t n,
                                bool open) {
  const int base = geometry_.ToPixelY(0);
  for (std::size_t i = 0; i < n; ++i) {
    const int a = geometry_.ToPixelX(edges[i]) + 1;
    const int b = geometry_.ToPixelX(edges[i + 1]) - 1;
    const int top = geometry_.ToPixelY(heights[i]);
    if (open)
      DrawPolyline(painter_, {{a, base}, {a, top}, {b, top}, {b, base}});
    else
      DrawRectangle(painter_, {a, base}, {b, top});
  }
  painter_.setBrush(Qt::NoBrush);
}

void PlotPainter::DrawLegend() {
  if (!model_.legendVisible || !geometry_.legend) return;
  const LegendLayout& layout = *geometry_.legend;
  const PixelRect& box = layout.box;
  painter_.setPen(MakePen(
      PenSpec{PenStyle::kSolid, 0, ThemeForeground(model_.theme, model_.foregroundColour)}));
  painter_.setBrush(Background());
  DrawRectangle(painter_, {box.left, box.top}, {box.right, box.bottom});
  painter_.setBrush(Qt::NoBrush);
  painter_.setFont(PlotFont(kLabelWeight));

  const int sx = box.left + kLegendPad;
  int row = 0;
  for (std::size_t i = 0; i < model_.series.size(); ++i) {
    if (!model_.HasLegendRow(i)) continue;
    const int sy = box.top + kLegendPad + kLegendRow * row++;
    DrawLegendSamples(i, sx, sy);
    DrawLegendName(model_.series[i].name, box.left, sy, layout);
  }
}

// The sample of the row of series `row_series`: that series' own, or for a
// group every shown member's on top of each other, bands beneath.
void PlotPainter::DrawLegendSamples(std::size_t row_series, int sx, int sy) {
  const int group = model_.series[row_series].group;
  for (const bool bands : {true, false}) {
    for (std::size_t i = row_series; i < model_.series.size(); ++i) {
      const PlotSeries& s = model_.series[i];
      const bool member = i == row_series || (group >= 0 && s.group == group);
      if (member && s.visible && s.band == bands) DrawLegendSample(s, LookOf(i), sx, sy);
    }
  }
}

// A name is a label, and after a tab a value: the values of all rows line up
// in one column, so the legend reads as a table.
void PlotPainter::DrawLegendName(const std::string& name, int x, int y,
                                 const LegendLayout& layout) {
  painter_.setPen(Foreground());
  const QString text = ToQString(name);
  const qsizetype tab = text.indexOf(QLatin1Char('\t'));
  // The box is filled already; a text background would be taller than a
  // row and cut off the descenders (g, p, _) of the row above.
  const QColor none(Qt::transparent);
  DrawAlignedText(painter_, x + layout.nameOffset, y, text.left(tab), HAlign::kLeft, VAlign::kTop,
                  none);
  if (tab >= 0)
    DrawAlignedText(painter_, x + layout.valueOffset, y,
                    text.mid(tab + 1).replace(QLatin1Char('\t'), QLatin1Char(' ')), HAlign::kLeft,
                    VAlign::kTop, none);
}

void PlotPainter::DrawLegendSample(const PlotSeries& s, const SeriesLook& look, int sx, int sy) {
  if (s.band) {
    painter_.fillRect(QRect(sx, sy + 1, kLegendSampleWidth, 11),
                      BandColour(look.colour, band_alpha_));
    return;
  }
  if (IsBars(s.style)) {
    // Solid also for hatched bars, outlined in black.
    painter_.setPen(MakePen(PenSpec{PenStyle::kSolid, 0, Colour{0, 0, 0}}));
    painter_.setBrush(ToQColor(look.fill));
    DrawRectangle(painter_, {sx, sy + 2}, {sx + kLegendSampleWidth, sy + 10});
    painter_.setBrush(Qt::NoBrush);
    return;
  }
  if (HasLine(look.style)) {
    painter_.setPen(MakeSamplePen(PenSpec{LinePenStyle(look.style), s.lineWidth, look.colour}));
    DrawLine(painter_, {sx, sy + 6}, {sx + kLegendSampleWidth, sy + 6});
  }
  if (MarkerOf(look.style) != 0) {
    painter_.setPen(MakePen(PenSpec{PenStyle::kSolid, s.lineWidth, look.colour}));
    DrawMarker(sx + kLegendSampleWidth / 2, sy + 6, MarkerOf(look.style), kMarkerSize);
  }
  if (s.dots)
    FillDisc(painter_, {sx + kLegendSampleWidth / 2, sy + 6}, kDotRadius, ToQColor(look.colour));
}

void PlotPainter::DrawPlotTitle() {
  const TitleLayout& title = geometry_.title;
  const QFont previous = painter_.font();
  painter_.setFont(PlotFont(kTextWeight));
  painter_.setPen(Foreground());
  DrawAlignedText(painter_, title.box.left, title.box.bottom, ToQString(title.text), HAlign::kLeft,
                  VAlign::kBottom, Background());
  painter_.setFont(previous);
}

void PlotPainter::DrawTextAt(double x, double y, const std::string& text, HAlign h, VAlign v) {
  const QFont previous = painter_.font();
  painter_.setFont(PlotFont(kTextWeight));
  painter_.setPen(Foreground());
  DrawAlignedText(painter_, geometry_.ToPixelX(x), geometry_.ToPixelY(y), ToQString(text), h, v,
                  Background());
  painter_.setFont(previous);
}

void PlotPainter::DrawTexts() {
  for (const PlotText& t : model_.texts) DrawTextAt(t.x, t.y, t.text);
}

// The outline in the plot's pen (its style and width as set), the fill in
// its bar colour, open outlines when the bar style asks for them.
void PlotPainter::DrawHistogramBars(const double* edges, const double* heights, std::size_t n,
                                    const SeriesLook& look) {
  painter_.setPen(MakePen(PenSpec{model_.penStyle, model_.penWidth, look.colour}));
  painter_.setBrush(ToQColor(look.fill));
  DrawBarShapes(edges, heights, n, model_.barStyle != kFilledBars);
}

}  // namespace tavo
