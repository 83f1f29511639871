/*
 * Draws plots into images and checks the result pixel by pixel. Most tests share a fixture with
 * one 400 x 300 plot. They change its axes, theme or series, call Redraw, then probe the image at
 * positions worked out from the model's own pixel conversions, frame and legend box. Adding series
 * or texts leaves the picture as it was, so a probe made before Redraw would see the old one.
 * Colours are compared exactly, which is why each series gets a colour distinct from the ground
 * and the ink.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_application.h"
#include "image_probe.h"
#include "plot/plot.h"
#include "plot/plot_painter.h"
#include "plot/plot_theme.h"

namespace tavo {
namespace {

using testing::CountColour;
using testing::CountOther;
using testing::Is;
using testing::LowestRowNotOf;
using testing::RunLength;

// The ground and ink that the probes expect as long as a test sets no theme; frame, zero lines and
// legend border are measured in the ink.
constexpr Colour kBackground{0, 0, 64};
constexpr Colour kForeground{192, 192, 255};
constexpr Colour kRed{255, 0, 0};
constexpr Colour kGreen{0, 255, 0};
constexpr Colour kMagenta{255, 0, 255};
constexpr Colour kYellow{255, 255, 0};

// GoogleTest builds a new fixture for each test, so a test that does not call Prepare starts on
// the initial axes with no series.
class PlotRendering : public testing::GuiTest {
 protected:
  // A cleared 400 x 300 plot with tidy axes 0..10 and 0..40.
  static void Prepare(Plot& plot) {
    // Also drops texts, so a test can call Prepare in a loop and get an empty plot each time.
    plot.ClearSeries();
    plot.SetRanges(0, 10, 0, 40);
    plot.AutoScale();
    plot.Redraw();
  }

  Plot plot_{400, 300};
  // Both references are bound from plot_, so plot_ must be declared above them. The tests keep
  // reading through them after Redraw and Resize.
  const PlotModel& m_ = plot_.Model();
  const QImage& image_ = plot_.Image();
};

TEST_F(PlotRendering, FrameSitsAtItsMarginsAndFollowsAResize) {
  plot_.SetRanges(0, 10, 0, 1.9);
  plot_.AutoScale();  // y 0..2 with one decimal: left margin 42
  plot_.Redraw();
  const PixelRect expected{42, 21, 380, 268};
  ASSERT_EQ(m_.Geometry().plotRect, expected);
  // The right column and bottom row of the rectangle are themselves drawn, hence the + 1: columns
  // 42 to 380 make 339 pixels.
  EXPECT_EQ(RunLength(image_, 42, 21, 1, 0, kForeground), 380 - 42 + 1);
  EXPECT_EQ(RunLength(image_, 42, 268, 1, 0, kForeground), 380 - 42 + 1);
  EXPECT_EQ(RunLength(image_, 380, 21, 0, 1, kForeground), 268 - 21 + 1);
  EXPECT_EQ(RunLength(image_, 42, 21, 0, 1, kForeground), 268 - 21 + 1);
  // Background directly outside the left, right and top lines shows that the frame does not spread
  // outwards.
  EXPECT_TRUE(Is(image_, 41, 150, kBackground));
  EXPECT_TRUE(Is(image_, 381, 150, kBackground));
  EXPECT_TRUE(Is(image_, 200, 20, kBackground));

  // No Redraw follows, so Resize itself must bring the picture up to date. The margins of 20 at
  // the right and 32 at the bottom stay: 500 - 20 = 480 and 350 - 32 = 318.
  plot_.Resize(500, 350);
  EXPECT_EQ(image_.size(), QSize(500, 350));
  EXPECT_EQ(m_.Geometry().plotRect.right, 480);
  EXPECT_EQ(m_.Geometry().plotRect.bottom, 318);
  EXPECT_EQ(RunLength(image_, 480, 21, 0, 1, kForeground), 318 - 21 + 1);
}

// Nothing is redrawn here, so this also checks that constructing a plot with a size already draws
// it.
TEST_F(PlotRendering, ZeroLinesCrossTheInitialAxes) {
  // The initial axes run from -10 to 10 on both sides.
  const int y0 = m_.ToPixelY(0), x0 = m_.ToPixelX(0);
  EXPECT_EQ(RunLength(image_, m_.Geometry().plotRect.left, y0, 1, 0, kForeground),
            m_.Geometry().plotRect.Width() + 1);
  EXPECT_EQ(RunLength(image_, x0, m_.Geometry().plotRect.top, 0, 1, kForeground),
            m_.Geometry().plotRect.Height() + 1);
}

TEST_F(PlotRendering, LowestYLabelStandsOnItsTickOthersFourPixelsLower) {
  Prepare(plot_);  // y labels 0, 5, ..., 40
  const int left = m_.Geometry().plotRect.left;
  // Gives the lowest inked row of the label at v, relative to its tick row; negative means above
  // the tick. The 21-row window holds one label, since labels 5 units apart are about 31 pixels
  // apart (247 / 8), and it ends left of the frame to keep the frame line out.
  const auto label_bottom = [&](double v) {
    const int py = m_.ToPixelY(v);
    return LowestRowNotOf(image_, kBackground, QRect(0, py - 14, left - 5, 21)) - py;
  };
  const int lowest = label_bottom(0);
  EXPECT_EQ(lowest, -1);  // glyphs end on the row above the baseline
  for (double v : {5.0, 20.0, 35.0}) EXPECT_EQ(label_bottom(v), lowest + 4) << v;
}

// The height is 13 pixels a row plus 6 for the edges: 3 x 13 + 6 = 45. The curves are added
// hidden, which still lists them and leaves the prepared axes alone.
TEST_F(PlotRendering, LegendBoxOfThreeNamesIs62By45Pixels) {
  Prepare(plot_);
  for (const char* name : {"ab", "abcdef", "c"})
    plot_.AddCurve({1, 2}, {1, 2}, name, 0, kRed, false);
  plot_.ShowLegendAt(0x70);
  plot_.Redraw();
  const PixelRect box = *m_.LegendBox();
  EXPECT_EQ(RunLength(image_, box.left, box.top, 1, 0, kForeground), 62);
  EXPECT_EQ(RunLength(image_, box.left, box.top, 0, 1, kForeground), 45);
  // Unlike the frame, the legend box excludes its right and bottom edges, so the border's last row
  // and column are at bottom - 1 and right - 1.
  EXPECT_EQ(RunLength(image_, box.left, box.bottom - 1, 1, 0, kForeground), 62);
  EXPECT_EQ(RunLength(image_, box.right - 1, box.top, 0, 1, kForeground), 45);
  EXPECT_EQ(box.right, m_.ToPixelX(m_.xMax) - 3);  // right edge 3 pixels inside the frame
  EXPECT_EQ(box.top, m_.ToPixelY(m_.yMax) + 3);
}

// With class edges at columns a and b, a bar fills a + 1 to b - 2 and the rows from its top to
// base - 1. Edges at 100 and 200 would give 98 columns, 101 to 198.
TEST_F(PlotRendering, BarsStandOnZeroWithAOnePixelGapInsideEachClass) {
  plot_.ClearSeries();
  const std::vector<double> edges = {0, 1, 2, 3}, heights = {2, 3, 1};
  plot_.AddBars(edges, heights, "bars", 0, kRed, true);
  plot_.Redraw();
  ASSERT_EQ(m_.xMax, 3);
  const int base = m_.ToPixelY(0);
  EXPECT_EQ(CountColour(image_, kRed, QRect(0, base, 400, 1)), 0);  // the y = 0 row stays free
  for (std::size_t i = 0; i < heights.size(); ++i) {
    const int a = m_.ToPixelX(edges[i]), b = m_.ToPixelX(edges[i + 1]);
    const int top = m_.ToPixelY(heights[i]);
    EXPECT_FALSE(Is(image_, a, base - 1, kRed)) << i;
    EXPECT_EQ(RunLength(image_, a + 1, base - 1, 1, 0, kRed), b - a - 2) << i;
    EXPECT_EQ(RunLength(image_, a + 1, top, 0, 1, kRed), base - top) << i;
  }
}

TEST_F(PlotRendering, HatchedBarsWithoutALineStillGetASolidOutline) {
  plot_.ClearSeries();
  plot_.AddBars({0, 1}, {2}, "hatched", 0x100 | 4, kRed, true);  // diagonal cross, no line
  plot_.Redraw();
  const int a = m_.ToPixelX(0) + 1, b = m_.ToPixelX(1) - 1;
  const int base = m_.ToPixelY(0), top = m_.ToPixelY(2);
  EXPECT_EQ(RunLength(image_, a, top, 0, 1, kRed), base - top);
  EXPECT_EQ(RunLength(image_, a, top, 1, 0, kRed), b - a);
  // Starts one pixel inside the outline and stops short of its right and bottom lines, so red
  // found here comes from the hatching alone.
  const QRect inside(a + 1, top + 1, b - a - 3, base - top - 3);
  EXPECT_GT(CountColour(image_, kRed, inside), 0);
  EXPECT_GT(CountColour(image_, kBackground, inside), 0);  // between the hatch lines
}

TEST_F(PlotRendering, StaircaseHasTwoNMinusOneVerticesEachWithAMarker) {
  Prepare(plot_);
  PlotSeries s;
  s.x = {2, 5, 10};
  s.y = {10, 20, 30};
  s.style = 0x800;
  // Each step runs level at the old y, then moves to the new one: (2,10), (5,10), (5,20), (10,20),
  // (10,30). Three points thus give 2 x 3 - 1 = 5 vertices.
  const std::vector<QPoint> v = CurveVertices(m_.Geometry(), s);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[1], QPoint(m_.ToPixelX(5), m_.ToPixelY(10)));
  EXPECT_EQ(v[2], QPoint(m_.ToPixelX(5), m_.ToPixelY(20)));

  // Plus markers only (no line): 13 pixels each, one at every corner.
  plot_.AddCurve(s.x, s.y, "steps", 0x2000 | 0x800 | 0x100, kRed, true);
  plot_.Redraw();
  ASSERT_EQ(m_.xMax, 10);  // zero forced in, 0..10 again
  // The exact total of 65 needs markers that neither share pixels nor get cut off, including those
  // centred on the frame's right line at x = 10.
  EXPECT_EQ(CountColour(image_, kRed), 5 * 13);
  for (const QPoint& p : CurveVertices(m_.Geometry(), m_.series[0]))
    EXPECT_TRUE(Is(image_, p.x(), p.y(), kRed));
}

TEST_F(PlotRendering, OnePointCurveShowsOnlyItsMarker) {
  // A single point has no line to draw, so style 0 leaves no pixel and the counts are those of the
  // marker alone. The added 0x20 keeps the axes, which puts the point mid-frame, clear of the
  // frame lines.
  const struct {
    SeriesStyle style;
    int pixels;
  } cases[] = {{0, 0}, {0x2000, 13}, {0x3000, 3}, {0x4000, 13}, {0x5000, 20}, {0x6000, 0}};
  for (const auto& c : cases) {
    Prepare(plot_);
    plot_.AddCurve({5}, {20}, "one", c.style | 0x20, kRed, true);
    plot_.Redraw();
    EXPECT_EQ(CountColour(image_, kRed,
                          QRect(m_.Geometry().plotRect.left, m_.Geometry().plotRect.top,
                                m_.Geometry().plotRect.Width(), m_.Geometry().plotRect.Height())),
              c.pixels)
        << std::hex << c.style;
  }
}

TEST_F(PlotRendering, HiddenSeriesAreListedButNotDrawn) {
  Prepare(plot_);
  plot_.AddCurve({1, 9}, {5, 35}, "shown", 0, kGreen, true);
  plot_.AddCurve({1, 9}, {35, 5}, "hidden", 0, kMagenta, false);
  plot_.ShowLegend();
  plot_.Redraw();
  EXPECT_EQ(CountColour(image_, kMagenta), 0);
  const PixelRect box = *m_.LegendBox();
  EXPECT_EQ(box.Height(), 13 * 2 + 6);
  // A legend row starts 3 pixels inside the box with a 14-pixel sample, whose line lies 6 rows
  // down; the name follows 17 pixels from the sample's start.
  const int sx = box.left + 3;
  EXPECT_EQ(RunLength(image_, sx, box.top + 3 + 6, 1, 0, kGreen), 14);  // the sample line
  // Second row, one row height of 13 below the first. The width stops before the right border, so
  // the ink counted is the name's.
  const QRect hidden_name(sx + 17, box.top + 3 + 13, box.right - sx - 18, 13);
  EXPECT_GT(CountColour(image_, kForeground, hidden_name), 0);
  EXPECT_EQ(CountColour(image_, kMagenta, QRect(sx, box.top + 16, 14, 13)), 0);
}

TEST_F(PlotRendering, ReplacementByNameKeepsTheLegendOrder) {
  Prepare(plot_);
  plot_.AddCurve({1, 9}, {5, 5}, "a", 0, kRed, true);
  plot_.AddCurve({1, 9}, {15, 15}, "b", 0, kGreen, true);
  plot_.AddCurve({1, 9}, {25, 25}, "c", 0, kMagenta, true);
  plot_.AddCurve({1, 9}, {30, 30}, "a", 0, kYellow, true);
  plot_.ShowLegendAt(0xF0);
  plot_.Redraw();
  ASSERT_EQ(m_.series.size(), 3u);
  EXPECT_EQ(m_.series[0].name, "a");
  EXPECT_EQ(m_.series[0].colour, kYellow);
  EXPECT_EQ(m_.series[1].name, "b");
  // Counted over the whole image, so neither the old curve nor its legend sample may remain.
  EXPECT_EQ(CountColour(image_, kRed), 0);
  const PixelRect box = *m_.LegendBox();
  EXPECT_EQ(RunLength(image_, box.left + 3, box.top + 3 + 6, 1, 0, kYellow), 14);  // first row
}

TEST_F(PlotRendering, FirstVisibleSeriesRefitsTheAxesUnlessItKeepsThem) {
  const std::vector<double> x = {1, 2, 3}, y = {4, 5, 6};
  plot_.ClearSeries();
  plot_.SetRanges(0, 100, 0, 100);
  plot_.AddCurve(x, y, "kept", 0x20, kRed, true);
  EXPECT_EQ(m_.xMax, 100);
  EXPECT_EQ(m_.yMax, 100);
  // Style 0x20 acts when the series is added and is then dropped.
  EXPECT_EQ(m_.series[0].style, 0u);  // the keep-axes bit is not stored

  plot_.ClearSeries();
  plot_.SetRanges(0, 100, 0, 100);
  plot_.AddCurve(x, y, "fitted", 0, kRed, true);
  // Zero is forced into both axes, although the data start at x = 1 and y = 4.
  EXPECT_EQ(m_.xMin, 0);
  EXPECT_EQ(m_.xMax, 3);
  EXPECT_EQ(m_.yMin, 0);
  EXPECT_EQ(m_.yMax, 6);
}

// The image changes only when asked to redraw, and then shows the whole
// model as another device would: a curve added, a hidden one that moves no
// axis, the legend and a text all at once.
TEST_F(PlotRendering, RedrawDrawsTheWholeModelAsRenderDrawsItElsewhere) {
  Prepare(plot_);
  // image_ refers to the plot's live picture, so a separate copy is needed to compare with later.
  const QImage before = image_.copy();
  plot_.AddCurve({50, 60}, {70, 80}, "hidden", 0, kRed, false);
  EXPECT_EQ(m_.xMax, 10);
  plot_.AddCurve({1, 9}, {5, 35}, "shown", style::kKeepAxes, kGreen, true);
  plot_.ShowLegendAt(0xF0);
  plot_.AddText(5, 30, "note");
  EXPECT_EQ(image_, before);

  plot_.Redraw();
  EXPECT_GT(CountColour(image_, kGreen), 0);
  EXPECT_EQ(CountColour(image_, kRed), 0);
  // The note stands above its point. The green curve is at y = 20 here and stays below this
  // region, so what is found is the text.
  EXPECT_GT(CountOther(image_, kBackground, QRect(m_.ToPixelX(5), m_.ToPixelY(30) - 14, 40, 14)),
            0);
  // A new QImage has undefined contents, so equality also proves that Render paints every pixel.
  // QImage comparison takes the format into account too.
  QImage elsewhere(image_.size(), QImage::Format_RGB32);
  plot_.Render(elsewhere);
  EXPECT_EQ(elsewhere, image_);
}

TEST_F(PlotRendering, HiddenLegendAndClearedTextsAreGoneAtTheNextRedraw) {
  Prepare(plot_);
  plot_.AddCurve({1, 2}, {1, 2}, "x", 0, kRed, false);
  plot_.ShowLegendAt(0xF0);
  plot_.Redraw();
  const PixelRect box = *m_.LegendBox();
  EXPECT_EQ(RunLength(image_, box.left, box.top, 1, 0, kForeground), box.Width());
  plot_.HideLegend();
  plot_.Redraw();
  // A run shorter than the box suffices, as some other ink may show at that spot.
  EXPECT_LT(RunLength(image_, box.left, box.top, 1, 0, kForeground), box.Width());
  // The frame must survive: with a left margin of 35 its top line is 380 - 35 + 1 = 346 pixels
  // long.
  EXPECT_GT(
      RunLength(image_, m_.Geometry().plotRect.left, m_.Geometry().plotRect.top, 1, 0, kForeground),
      300);

  const QImage bare = image_.copy();
  plot_.AddText(5, 30, "note");
  plot_.Redraw();
  EXPECT_NE(image_, bare);
  // The texts must go along with the series for the picture to match the bare one.
  plot_.ClearSeries();
  plot_.Redraw();
  EXPECT_EQ(image_, bare);
}

TEST_F(PlotRendering, HistogramSeriesSurvivesARedrawInPenAndBarColours) {
  Prepare(plot_);
  plot_.SetPenColour(kRed);
  plot_.SetBarColour(kGreen);
  plot_.AddHistogram({0, 5, 10}, {10, 20}, "h", 0x20);
  plot_.Redraw();
  // The second redraw shows that drawing uses up none of the stored series.
  plot_.Redraw();
  const int a = m_.ToPixelX(0) + 1, base = m_.ToPixelY(0), top = m_.ToPixelY(10);
  EXPECT_EQ(RunLength(image_, a, top, 0, 1, kRed), base - top);  // outline in the pen
  EXPECT_TRUE(Is(image_, a + 2, base - 2, kGreen));              // fill in the bar brush
}

TEST_F(PlotRendering, LineStylesCoverTheirShareOfAHorizontalCurve) {
  const struct {
    SeriesStyle style;
    double share;  // of the line's pixels that are drawn
  } cases[] = {{0x000, 1.0},       {0x200, 1.0},     {0x700, 1.0},       {0x100, 0.0},
               {0x300, 18 / 24.0}, {0x400, 3 / 6.0}, {0x500, 12 / 24.0}, {0x600, 15 / 24.0}};
  for (const auto& c : cases) {
    Prepare(plot_);
    plot_.AddCurve({0, 10}, {20, 20}, "line", c.style | 0x20, kRed, true);
    plot_.Redraw();
    const int length = m_.ToPixelX(10) - m_.ToPixelX(0);
    const int drawn = CountColour(image_, kRed, QRect(0, m_.ToPixelY(20), 400, 1));
    // The line is 345 pixels long, so a share of 18 / 24 expects about 259, give or take 21. The
    // tolerance covers a pattern cut off in mid-period.
    EXPECT_NEAR(drawn, c.share * length, 0.06 * length) << std::hex << c.style;
  }
}

// A band fits the axes to both its edges and shades the rows between them,
// see-through, beneath a line added after it or before.
TEST_F(PlotRendering, BandShadesBetweenItsEdgesBeneathTheLines) {
  plot_.ClearSeries();
  PlotSeries band;
  band.band = true;
  band.name = "band";
  band.colour = kRed;
  band.x = {2, 8};
  band.y = {10, 10};
  band.upper = {30, 30};
  plot_.AddSeries(band);
  EXPECT_EQ(m_.yMin, 0);
  // The lower edge is at 10 throughout, so reaching 30 shows that the fit looks at the upper edge
  // as well.
  EXPECT_GE(m_.yMax, 30);
  plot_.AddCurve({0, 10}, {20, 20}, "line", style::kKeepAxes, kGreen, true);
  // A new name is needed, since adding under an existing name replaces that series.
  band.name = "narrower band";
  band.x = {4, 6};
  plot_.AddSeries(band);  // added last, still beneath the line
  plot_.Redraw();

  // Down a column clear of the ticks: the band's rows and the line's, no more.
  const int x = m_.ToPixelX(3);
  // The column at x = 3 crosses the first band (2 to 8) but not the narrower one (4 to 6). The
  // scan leaves out the frame lines and the ticks at the bottom.
  int first = -1, last = -1;
  for (int y = m_.Geometry().plotRect.top + 1; y < m_.Geometry().plotRect.bottom - 8; ++y) {
    if (Is(image_, x, y, kBackground)) continue;
    if (first < 0) first = y;
    last = y;
  }
  EXPECT_NEAR(first, m_.ToPixelY(30), 1);
  EXPECT_NEAR(last, m_.ToPixelY(10), 1);
  EXPECT_TRUE(Is(image_, x, m_.ToPixelY(20), kGreen));
  const QColor tint = image_.pixelColor(x, m_.ToPixelY(25));
  EXPECT_GT(tint.red(), 0);  // red over dark blue, neither of them
  EXPECT_LT(tint.red(), 255);
  EXPECT_GT(tint.blue(), 0);
  // Where the bands overlap, the shade is deeper.
  EXPECT_GT(image_.pixelColor(m_.ToPixelX(5), m_.ToPixelY(25)).red(), tint.red());
  EXPECT_TRUE(Is(image_, m_.ToPixelX(1), m_.ToPixelY(25), kBackground));
}

// The members of a group are one legend row and, in the light theme, take
// the palette colour of the group's number; a neutral series is drawn in the
// plot's ink and takes no palette colour.
TEST_F(PlotRendering, GroupSharesOneLegendRowAndItsPaletteColour) {
  plot_.SetTheme(PlotTheme::kLight);
  Prepare(plot_);
  PlotSeries line, band, key;
  line.name = "curve";
  line.x = {1, 9};
  line.y = {20, 20};
  band = line;
  band.name = "curve: interval";
  band.band = true;
  band.upper = {25, 25};
  key.name = "key";
  // Set on both because band was copied from line before the group was known.
  for (PlotSeries* s : {&line, &band}) s->group = 2;
  key.neutral = true;
  for (PlotSeries* s : {&line, &band, &key}) {
    s->style |= style::kKeepAxes;
    plot_.AddSeries(*s);
  }
  plot_.ShowLegendAt(legend::kRight | legend::kBottom);
  plot_.Redraw();
  ASSERT_EQ(m_.LegendRowCount(), 2);
  const PixelRect box = *m_.LegendBox();
  EXPECT_EQ(box.Height(), 13 * 2 + 6);
  const Colour blue = kLightPalette[2];
  const PixelRect frame = m_.Geometry().plotRect;
  // The line spans x = 1 to 9, so it cannot fill the whole row; half the width is a wide enough
  // margin.
  EXPECT_GT(CountColour(image_, blue, QRect(frame.left, m_.ToPixelY(20), frame.Width(), 1)),
            frame.Width() / 2);
  const int sx = box.left + 3, sy = box.top + 3;
  // Column 7 is the middle of the 14-pixel sample. Row 6 hits the line, row 2 only the band's
  // patch above it, and 13 further down is the sample of key, which has no points.
  EXPECT_TRUE(Is(image_, sx + 7, sy + 6, blue));  // the line over its band's patch
  EXPECT_FALSE(Is(image_, sx + 7, sy + 2, kLightBackground));
  EXPECT_TRUE(Is(image_, sx + 7, sy + 13 + 6, kLightForeground));
  // Both members take slot 2 from their group; -1 marks a series without a palette colour.
  EXPECT_EQ(PaletteSlots(m_), (std::vector<int>{2, 2, -1}));
}

// Without a size there is no image, yet the calls still have to update the model.
TEST(Plot, DrawingWithoutASizeDoesNothing) {
  testing::EnsureGuiApplication();
  Plot plot;
  plot.AddCurve({1, 2}, {1, 2}, "a", 0, kRed, true);
  plot.ShowLegendAt(0xF0);
  plot.AddText(1, 1, "note");
  plot.Redraw();
  EXPECT_FALSE(plot.HasImage());
  EXPECT_EQ(plot.Model().series.size(), 1u);
}

// Bands of many samples stacked on white: beyond six each is lighter, so
// twelve cover the picture no more than six do and it does not turn to mud.
TEST(BandTint, ManyBandsStayNoDarkerThanSix) {
  testing::EnsureGuiApplication();
  // Distance of the centre pixel from white, summed over the three channels, so 0 is pure white.
  // Every band covers the full axes and thus the centre, and each has its own name so that none
  // replaces another.
  const auto centreDarkness = [](int bands) {
    Plot plot(300, 200);
    plot.SetTheme(PlotTheme::kLight);
    for (int b = 0; b < bands; ++b) {
      PlotSeries s;
      s.name = "band " + std::to_string(b);
      s.band = true;
      s.x = {0, 10};
      s.y = {0, 0};
      s.upper = {10, 10};
      plot.AddSeries(s);
    }
    plot.Redraw();
    const QImage& image = plot.Image();
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    return 3 * 255 - (c.red() + c.green() + c.blue());
  };
  const int six = centreDarkness(6);
  EXPECT_GT(centreDarkness(1), 0);
  EXPECT_LE(centreDarkness(12), six);
  EXPECT_LE(centreDarkness(40), six);
  EXPECT_LT(BandAlpha(12), BandAlpha(6));
}

}  // namespace
}  // namespace tavo
