#include "plot/heat_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "compare/comparison.h"
#include "tests/plot/gui_application.h"
#include "tests/plot/image_probe.h"

namespace tavo {
namespace {

using testing::Is;

class HeatMapTest : public testing::GuiTest {};

HeatMap Small() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return {"morisita_horn, estimated",
          {"wet meadow", "dry meadow", "a very long name of a hedgerow plot beside the road"},
          {1.0, 0.8, 0.1, 0.8, 1.0, nan, 0.1, nan, 1.0}};
}

// Within a few steps of c in every channel.
bool Near(QRgb pixel, Colour c) {
  return std::abs(qRed(pixel) - c.r) <= 4 && std::abs(qGreen(pixel) - c.g) <= 4 &&
         std::abs(qBlue(pixel) - c.b) <= 4;
}

// Cell (i, j)'s centre in the image.
QPoint CellCentre(const HeatMapLayout& l, std::size_t n, std::size_t i, std::size_t j) {
  const double side = static_cast<double>(l.grid.width()) / static_cast<double>(n);
  return {l.grid.left() + static_cast<int>((static_cast<double>(j) + 0.5) * side),
          l.grid.top() + static_cast<int>((static_cast<double>(i) + 0.5) * side)};
}

TEST_F(HeatMapTest, CellsScaleAndNamesAreDrawn) {
  const HeatMap map = Small();
  const HeatMapLayout l = LayOutHeatMap(map);
  const QImage image = RenderHeatMap(map);
  ASSERT_EQ(image.size(), l.size);
  // Every cell in its colour: the diagonal at 1, the undefined pair grey.
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      const QPoint c = CellCentre(l, 3, i, j);
      EXPECT_TRUE(Is(image, c.x(), c.y(), HeatColour(map.values[i * 3 + j]))) << i << " " << j;
    }
  EXPECT_TRUE(Is(image, CellCentre(l, 3, 1, 2).x(), CellCentre(l, 3, 1, 2).y(), kUndefinedColour));
  // The legend: the bar runs from the colour of 1 at the top to that of 0
  // at the bottom; the swatch of undefined cells below it.
  const int x = l.scale.center().x();
  EXPECT_TRUE(Near(image.pixel(x, l.scale.top() + 1), HeatColour(1.0)));
  EXPECT_TRUE(Near(image.pixel(x, l.scale.bottom() - 1), HeatColour(0.0)));
  ASSERT_FALSE(l.undefined.isEmpty());
  EXPECT_TRUE(Is(image, l.undefined.center().x(), l.undefined.center().y(), kUndefinedColour));
  // Names left of the grid, shortened to their room; tick labels right of the bar.
  EXPECT_GT(l.labelPixels, 0);
  EXPECT_LE(l.labelWidth, 140);
  const QRect names(l.grid.left() - l.labelWidth, l.grid.top(), l.labelWidth, l.grid.height());
  EXPECT_GT(testing::CountOther(image, {255, 255, 255}, names), 50);
  const QRect ticks(l.scale.right() + 6, l.scale.top(), 30, l.scale.height());
  EXPECT_GT(testing::CountOther(image, {255, 255, 255}, ticks), 20);
}

// Hundreds of assemblages: still a square of cells of every colour, with
// no names beyond the labelled number; no swatch without undefined cells.
TEST_F(HeatMapTest, ManyAssemblagesDrawCellsWithoutNames) {
  for (std::size_t n : {std::size_t{2}, kLabelledAssemblages, kLabelledAssemblages + 100}) {
    HeatMap map{"many", {}, std::vector<double>(n * n)};
    for (std::size_t i = 0; i < n; ++i) {
      map.names.push_back(std::string(1, 's').append(std::to_string(i + 1)));
      for (std::size_t j = 0; j < n; ++j)
        map.values[i * n + j] = i == j ? 1.0 : static_cast<double>((i + j) % 10) / 10.0;
    }
    const HeatMapLayout l = LayOutHeatMap(map);
    EXPECT_EQ(l.labelPixels > 0, n <= kLabelledAssemblages) << n;
    EXPECT_TRUE(l.undefined.isEmpty());
    EXPECT_GE(l.grid.width(), 90) << n;  // two cells are large, not two pixels
    EXPECT_LE(l.size.width(), 2400) << n;
    const QImage image = RenderHeatMap(map);
    std::set<QRgb> colours;
    for (int y = l.grid.top(); y <= l.grid.bottom(); y += 3)
      for (int x = l.grid.left(); x <= l.grid.right(); x += 3) colours.insert(image.pixel(x, y));
    EXPECT_GE(colours.size(), n == 2 ? 2u : 8u) << n;
  }
}

// From a comparison: symmetric, 1 on the diagonal, each cell the pair's
// value; clustered rows keep every name with its own row.
TEST_F(HeatMapTest, MatrixOfAComparisonInEitherOrder) {
  AssemblageSet set{DataKind::kAbundance, 6, {}};
  const std::vector<std::vector<std::int64_t>> rows = {
      {9, 5, 0, 0, 1, 2}, {0, 1, 8, 6, 2, 0}, {8, 6, 1, 0, 0, 3}, {1, 0, 7, 7, 3, 0}};
  for (std::size_t k = 0; k < rows.size(); ++k)
    set.members.push_back(
        MakeAssemblage(std::string(1, 'p').append(std::to_string(k + 1)), rows[k]));
  WorkerPool pool(1);
  ComparisonSettings options;
  options.replicates = 0;
  const CompareResult r = CompareAssemblages(set, options, 1, pool);
  const auto column = static_cast<std::size_t>(
      std::find(r.measures.begin(), r.measures.end(), Measure::kHorn) - r.measures.begin());
  for (bool clustered : {false, true}) {
    const HeatMap map = HeatMapOf(r, Measure::kHorn, false, clustered);
    ASSERT_EQ(map.names.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
      for (std::size_t j = 0; j < 4; ++j) {
        const auto k = static_cast<std::size_t>(map.names[i][1] - '1');
        const auto l = static_cast<std::size_t>(map.names[j][1] - '1');
        const double expected =
            k == l ? 1.0 : r.PairRow(PairIndex(std::min(k, l), std::max(k, l), 4), column).estimate;
        EXPECT_DOUBLE_EQ(map.values[i * 4 + j], expected) << clustered << i << j;
      }
    // Clustered: p1 beside p3 and p2 beside p4, the alike plots.
    if (clustered) {
      std::string order;
      for (const std::string& name : map.names) order += name[1];
      EXPECT_TRUE(order.find("13") != std::string::npos || order.find("31") != std::string::npos)
          << order;
    }
  }
}

}  // namespace
}  // namespace tavo
