#pragma once
// Pixel-exact drawing primitives on a QPainter with the conventions the plot's
// geometry is written in: a line leaves out its end point (so a path closes
// without doubled pixels and a marker stroke "to h + 1" ends at h), a
// rectangle leaves out its right column and bottom row, and text is placed by
// a reference point and an alignment, its cell filled with the background.
// With anti-aliasing on, lines run through pixel centres, so that a one-pixel
// line stays one pixel wide instead of smearing over two.

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QString>
#include <vector>

#include "plot/colour.h"
#include "plot/plot_model.h"

namespace tavo {

inline QColor ToQColor(Colour c) { return QColor(c.r, c.g, c.b); }

// Font weights of the plot's labels (ticks, legend) and of its free texts.
inline constexpr int kLabelWeight = 300;
inline constexpr int kTextWeight = 500;

// The face every plot text uses. Its height of 14 pixels is the character
// cell (ascent + descent), which a 12-pixel em gives; digits are then 7
// pixels wide, which the margins and the legend width count on.
QFont PlotFont(int weight);

QPen MakePen(const PenSpec& spec);
// The pen of a legend sample: a one-pixel line's dashes as short as a wide
// line's, so that a dashed series' sample shows a gap and does not pass for
// a solid one.
QPen MakeSamplePen(const PenSpec& spec);

// A line from `from` towards `to`, without the pixel of `to`.
void DrawLine(QPainter& painter, QPoint from, QPoint to);
// Lines through the points, without the pixel of the last one.
void DrawPolyline(QPainter& painter, const std::vector<QPoint>& points);
// The rectangle spanned by two corners, normalized, without its right column
// and bottom row; outlined with the pen and filled with the brush.
void DrawRectangle(QPainter& painter, QPoint corner1, QPoint corner2);

// The polygon through the points, filled without an outline; with
// anti-aliasing on its corners sit at pixel centres, where lines run.
void FillPolygon(QPainter& painter, const std::vector<QPoint>& points, const QColor& colour);
// A filled disc of the radius round the pixel `centre`.
void FillDisc(QPainter& painter, QPoint centre, int radius, const QColor& colour);

// The see-through tint in which a band is shaded: overlapping bands stay
// visible through each other. Beyond six bands (the samples of a survey
// each with its interval) the tints turn to mud, so each gets lighter: all
// of them stacked cover about as much as four of the usual tint.
inline constexpr int kBandAlpha = 64;
int BandAlpha(int bands);
inline QColor BandColour(Colour c, int alpha = kBandAlpha) { return QColor(c.r, c.g, c.b, alpha); }

enum class HAlign { kLeft, kCenter, kRight };
enum class VAlign { kTop, kBottom, kBaseline };

// Text at (x, y) by the alignment, in the painter's font and pen colour, its
// cell filled with `background` first (none when it is transparent).
void DrawAlignedText(QPainter& painter, int x, int y, const QString& text, HAlign h, VAlign v,
                     QColor background);

}  // namespace tavo
