#include <gtest/gtest.h>

#include <QFontMetrics>
#include <cmath>
#include <string>
#include <vector>

#include "gui_application.h"
#include "image_probe.h"
#include "plot/axis_scaling.h"
#include "plot/display_look.h"
#include "plot/pixel_primitives.h"
#include "plot/plot.h"
#include "plot/plot_geometry.h"
#include "plot/plot_painter.h"
#include "plot/plot_theme.h"

namespace tavo {
namespace {

using testing::CountOther;
using testing::Is;

// WCAG relative luminance and contrast ratio.
double Luminance(Colour c) {
  const auto linear = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(Colour a, Colour b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class PlotReadability : public testing::GuiTest {
 protected:
  // n horizontal curves at y = 1 .. n over x = 0 .. 10, then bars.
  void AddLevels(int n) {
    plot_.ClearSeries();
    plot_.SetRanges(0, 10, 0, n + 1);
    plot_.AutoScale();
    for (int k = 1; k <= n; ++k) {
      std::vector<double> x, y;
      for (int i = 0; i <= 10; ++i) {
        x.push_back(i);
        y.push_back(k);
      }
      plot_.AddCurve(x, y, "level " + std::to_string(k) + "\t" + std::to_string(k * 100), 0x20,
                     Colour{0, 0, 180}, true);
    }
    plot_.Redraw();
  }

  Plot plot_{500, 400};
};

// Every colour a series can be drawn in, curves and bar outlines, past the
// eighth series too, stands out from the white at 3:1 or more; the classic
// theme keeps the colours as chosen.
TEST_F(PlotReadability, LightThemeSeriesColoursContrastAtLeastThreeToOne) {
  PlotSeries curve, bars;
  bars.style = style::kBars;
  for (int shown = 0; shown < 20; ++shown) {
    for (const PlotSeries& s : {curve, bars}) {
      const SeriesLook look = ThemeLook(PlotTheme::kLight, s, shown, {0, 0, 255}, {0, 0, 120});
      EXPECT_GE(Contrast(look.colour, kLightBackground), 3.0) << shown;
    }
  }
  EXPECT_GE(Contrast(kLightForeground, kLightBackground), 7.0);
  curve.colour = {0, 0, 180};
  EXPECT_EQ(ThemeLook(PlotTheme::kClassic, curve, 3, {}, {}).colour, (Colour{0, 0, 180}));
}

// The classic legend reads: Sobs stands out from the dark blue at 3:1 or
// more, an underscore in a name is not painted over by the row below, a
// value keeps clear of the longest name, and a dashed series' sample shows
// a gap.
TEST_F(PlotReadability, ClassicLegendShowsUnderscoresGapsAndDashes) {
  EXPECT_GE(Contrast(kDisplayLook.sobs, kDisplayLook.background), 3.0);
  const Colour ink{255, 255, 0};
  plot_.ClearSeries();
  plot_.SetRanges(0, 10, 0, 10);
  plot_.AutoScale();
  plot_.AddCurve({0, 10}, {1, 1}, "alder_pond\t1.00", style::kLineSolid, ink, true);
  plot_.AddCurve({0, 10}, {2, 2}, "MMFm\t174.25", style::kLineDash, ink, true);
  plot_.ShowLegendAt(legend::kRight | legend::kBottom);
  plot_.Redraw();
  const QImage& image = plot_.Image();
  const PlotGeometry g = plot_.Model().Geometry();
  ASSERT_TRUE(g.legend.has_value());
  const PixelRect& box = g.legend->box;
  const int name = box.left + g.legend->nameOffset;
  const int row0 = box.top + 3, row1 = row0 + 13;
  const Colour ground = kDisplayLook.background;

  const QFontMetrics metrics(PlotFont(kLabelWeight));
  const int underscore = name + metrics.horizontalAdvance(QStringLiteral("alder"));
  EXPECT_GT(CountOther(image, ground, QRect(underscore + 1, row0, 3, 16)), 0);

  // The empty columns between the longest name and the value column.
  int gap = 0;
  for (int x = box.left + g.legend->valueOffset - 1;
       x > name && CountOther(image, ground, QRect(x, row0, 1, 12)) == 0; --x)
    ++gap;
  EXPECT_GE(gap, 5);

  const int sample = box.left + 3, y = row1 + 6;
  int inked = 0, gaps = 0;
  for (int x = sample; x < sample + kLegendSampleWidth; ++x) {
    inked += Is(image, x, y, ink);
    gaps += Is(image, x, y, ground) && inked > 0;
  }
  EXPECT_GT(inked, 0);
  EXPECT_GT(gaps, 0);
}

// On the light theme the first eight shown series get eight different
// colours, drawn on white; the ninth repeats the first colour with another
// line style.
TEST_F(PlotReadability, LightThemeDrawsThePaletteOnWhite) {
  plot_.SetTheme(PlotTheme::kLight);
  AddLevels(9);
  const QImage& image = plot_.Image();
  EXPECT_TRUE(Is(image, 1, 1, kLightBackground));
  const PlotGeometry g = plot_.Model().Geometry();
  for (int k = 1; k <= 8; ++k) {
    const int row = g.ToPixelY(k);
    EXPECT_GT(testing::CountColour(image, kLightPalette[k - 1],
                                   QRect(g.plotRect.left, row, g.PlotWidth(), 1)),
              g.PlotWidth() / 2)
        << k;
  }
  const int ninth = g.ToPixelY(9);
  const int drawn = testing::CountColour(image, kLightPalette[0],
                                         QRect(g.plotRect.left, ninth, g.PlotWidth(), 1));
  EXPECT_GT(drawn, g.PlotWidth() / 4);
  EXPECT_LT(drawn, g.PlotWidth() * 9 / 10);  // dashed
}

// Outside, the legend sits right of a narrowed frame and covers no point of
// any curve; inside (bottom right) the same legend hides some.
TEST_F(PlotReadability, OutsideLegendLeavesEveryCurvePointUncovered) {
  const Colour colours[] = {{255, 0, 0}, {0, 255, 0}, {255, 0, 255}, {255, 255, 0}, {0, 255, 255}};
  const auto uncovered = [&] {
    const PlotGeometry g = plot_.Model().Geometry();
    int points = 0, shown = 0;
    for (const PlotSeries& s : plot_.Model().series) {
      const std::vector<QPoint> vertices = CurveVertices(g, s);
      // A polyline leaves out the pixel of its last point.
      for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        ++points;
        shown += Is(plot_.Image(), vertices[i].x(), vertices[i].y(), s.colour);
      }
    }
    return points - shown;
  };
  plot_.ClearSeries();
  for (int k = 0; k < 5; ++k) {
    std::vector<double> x, y;
    for (int i = 1; i <= 20; ++i) {
      x.push_back(i);
      y.push_back((k + 1) * 10.0 * i / (i + 3.0));  // saturating, like the estimators
    }
    plot_.AddCurve(x, y, "estimator " + std::to_string(k) + "\t" + std::to_string(y.back()), 0,
                   colours[k], true);
  }
  plot_.ShowLegendAt(legend::kRight | legend::kBottom);
  plot_.Redraw();
  EXPECT_GT(uncovered(), 0);

  plot_.SetLegendOutside(true);
  plot_.Redraw();
  const PlotGeometry g = plot_.Model().Geometry();
  ASSERT_TRUE(g.legend.has_value());
  EXPECT_GT(g.legend->box.left, g.plotRect.right);
  EXPECT_LE(g.legend->box.right, 500);
  EXPECT_EQ(uncovered(), 0);

  plot_.SetLegendOutside(false);
  EXPECT_EQ(plot_.Model().legendPosition, legend::kRight | legend::kBottom);
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A title wider than the picture is elided in the middle, keeping both of
// its ends; it stays inside the picture, right of the y labels (the top one
// reaches above the frame) and clear of a legend outside the frame.
TEST_F(PlotReadability, LongTitlesFitRightOfTheYLabelsAndClearOfTheLegend) {
  const std::string title = "Diversity by sample size, Simpson (q = 2): " + std::string(120, 'x') +
                            ".prn (the first 12 of 40 samples)";
  AddLevels(3);
  plot_.SetPlotTitle(title);
  plot_.ShowLegendAt(legend::kRight | legend::kTop);
  for (const bool outside : {false, true}) {
    plot_.SetLegendOutside(outside);
    plot_.Redraw();
    const PlotGeometry g = plot_.Model().Geometry();
    const TitleLayout& t = g.title;
    EXPECT_GE(t.box.top, 0) << outside;
    EXPECT_GE(t.box.left, g.plotRect.left) << outside;
    EXPECT_LE(t.box.right, 500) << outside;
    ASSERT_TRUE(g.legend.has_value());
    EXPECT_FALSE(Overlap(t.box, g.legend->box)) << outside;
    EXPECT_EQ(t.text.rfind("Diversity by", 0), 0u) << t.text;
    EXPECT_NE(t.text.find("40 samples)"), std::string::npos) << t.text;
    EXPECT_LT(t.text.size(), title.size());
  }
  plot_.SetPlotTitle("Short");
  plot_.SetLegendOutside(true);
  const PlotGeometry g = plot_.Model().Geometry();
  EXPECT_EQ(g.title.text, "Short");
  // Centred over the frame when it fits.
  EXPECT_LE(std::abs((g.title.box.left + g.title.box.right) - (g.plotRect.left + g.plotRect.right)),
            2);
}

// At the window's least plot size a legend outside too wide for the room
// leaves the frame half the picture and goes below it.
TEST_F(PlotReadability, OutsideLegendTooWideForTheRoomGoesBelow) {
  Plot small{260, 220};
  small.SetRanges(0, 10, 0, 10);
  small.AutoScale();
  for (int k = 0; k < 6; ++k)
    small.AddCurve({0, 10}, {1.0 * k, 1.0 * k},
                   "Sobs (#" + std::to_string(k) + ", seed 4294967295)\t150.00", 0,
                   Colour{255, 255, 0}, true);
  small.ShowLegendAt(legend::kRight | legend::kTop);
  small.SetLegendOutside(true);
  small.Redraw();
  const PlotGeometry g = small.Model().Geometry();
  EXPECT_GE(g.PlotWidth(), 130);
  ASSERT_TRUE(g.legend.has_value());
  EXPECT_LT(g.legend->box.left, g.plotRect.right);
  EXPECT_GT(g.legend->box.top, g.plotRect.bottom);

  AddLevels(3);  // where there is room it stays outside
  plot_.ShowLegendAt(legend::kRight | legend::kTop);
  plot_.SetLegendOutside(true);
  const PlotGeometry wide = plot_.Model().Geometry();
  EXPECT_GT(wide.legend->box.left, wide.plotRect.right);
}

// In a small plot (the window's least is 260 by 220) with thirty overlaid
// Runs, wherever the legend goes it stays within the picture and leaves the
// frame at least half its width and height; it lists the rows that fit, the
// last saying how many more there are.
TEST_F(PlotReadability, LegendOfManyRowsInASmallPlotKeepsTheFrameAndThePicture) {
  struct Case {
    const char* name;
    int width;
    bool outside;
    std::string label;
  };
  const Case cases[] = {{"inside", 260, false, "Sobs #"},
                        {"right of the frame", 400, true, "Sobs #"},
                        {"below the frame", 260, true, "Sobs (seed 4294967295)\t150.00 #"}};
  constexpr int kRows = 30, kHeight = 220;
  for (const Case& c : cases) {
    Plot small{c.width, kHeight};
    small.SetRanges(0, 10, 0, 10);
    small.AutoScale();
    for (int k = 0; k < kRows; ++k)
      small.AddCurve({0, 10}, {0.3 * k, 0.3 * k}, c.label + std::to_string(k), 0,
                     Colour{255, 255, 0}, true);
    small.ShowLegendAt(legend::kRight | legend::kBottom);
    small.SetLegendOutside(c.outside);
    small.HideLegend();
    const PlotGeometry bare = small.Model().Geometry();
    small.ShowLegend();
    small.Redraw();
    const PlotGeometry g = small.Model().Geometry();
    EXPECT_GE(2 * g.PlotWidth(), bare.PlotWidth()) << c.name;
    EXPECT_GE(2 * g.PlotHeight(), bare.PlotHeight()) << c.name;
    ASSERT_TRUE(g.legend.has_value()) << c.name;
    const PixelRect& box = g.legend->box;
    EXPECT_GE(box.left, 0) << c.name;
    EXPECT_GE(box.top, 0) << c.name;
    EXPECT_LT(box.right, c.width) << c.name;
    EXPECT_LT(box.bottom, kHeight) << c.name;
    if (c.outside) {
      EXPECT_FALSE(Overlap(box, g.plotRect)) << c.name;
    }
    EXPECT_GT(g.legend->moreRows, 0) << c.name;
    EXPECT_EQ(g.legend->listedRows + g.legend->moreRows, kRows) << c.name;
  }
  EXPECT_EQ(LegendMoreNote(12), "\u2026 and 12 more");
}

// No two tick labels run into each other, even on the start-up axes (-10
// to 10 with five decimals) of a narrow plot: on the label row, each run
// of text columns is no wider than one label.
TEST_F(PlotReadability, TickLabelsAreThinnedSoNoneOverlap) {
  Plot narrow(320, 300);
  const PlotGeometry g = narrow.Model().Geometry();
  const QFontMetrics metrics(PlotFont(kLabelWeight));
  const int label = metrics.horizontalAdvance(QStringLiteral("-10.00000"));
  const Colour background{0, 0, 64};
  const QRect row(0, g.plotRect.bottom + 3, 320, metrics.height());
  int run = 0, widest = 0, runs = 0;
  for (int x = 0; x < 320; ++x) {
    const bool text =
        testing::CountOther(narrow.Image(), background, QRect(x, row.top(), 1, row.height())) > 0;
    run = text ? run + 1 : 0;
    runs += run == 1;
    widest = std::max(widest, run);
  }
  EXPECT_LE(widest, label + 1);
  EXPECT_GE(runs, 2);
}

}  // namespace
}  // namespace tavo
