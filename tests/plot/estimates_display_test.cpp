#include "plot/estimates_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gui_application.h"
#include "image_probe.h"
#include "plot/box_summary.h"
#include "plot/display_look.h"
#include "plot/plot_geometry.h"

namespace tavo {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

TEST(BoxSummary, QuartilesInterpolateAndWhiskersStopAtOneAndAHalfRanges) {
  const struct {
    std::vector<double> values;
    BoxSummary box;
  } cases[] = {
      {{4}, {4, 4, 4, 4, 4}},
      {{5, 1}, {1, 2, 3, 4, 5}},
      // 100 lies beyond q3 + 1.5 IQR = 14.5: the whisker stops at 9.
      {{100, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 3.25, 5.5, 7.75, 9}},
      // And -50 below q1 - 1.5 IQR on the other side.
      {{-50, 10, 11, 12, 13, 14, 15}, {10, 10.5, 12, 13.5, 15}},
  };
  for (const auto& c : cases) {
    const BoxSummary b = SummariseBox(c.values);
    EXPECT_DOUBLE_EQ(b.lowWhisker, c.box.lowWhisker) << c.values.size();
    EXPECT_DOUBLE_EQ(b.q1, c.box.q1) << c.values.size();
    EXPECT_DOUBLE_EQ(b.median, c.box.median) << c.values.size();
    EXPECT_DOUBLE_EQ(b.q3, c.box.q3) << c.values.size();
    EXPECT_DOUBLE_EQ(b.highWhisker, c.box.highWhisker) << c.values.size();
  }
}

// A sample with the asymptotic estimate `value` of orders 0 and 1 (order 1
// half of it), an interval of +-1, and at the coverage 0.9 the estimate
// value - 10 (reachable unless told).
SampleDiversity Sample(std::int32_t row, double value, bool reachable = true) {
  SampleDiversity s;
  s.sample = row;
  s.label = std::to_string(row + 1);
  s.label.insert(0, 1, 's');
  s.result.replicatesUsed = 10;
  for (const int q : {0, 1}) {
    const double v = value / (q + 1);
    s.result.asymptotic.push_back({q, v, {v, 0.5, v - 1, v + 1}});
    CoverageBasedRow row_at;
    row_at.order = q;
    row_at.target = 0.9;
    row_at.reachable = reachable;
    row_at.estimate = {v - 10, 0.5, v - 11, v - 9};
    s.result.coverageBased.push_back(row_at);
  }
  return s;
}

PerSampleDiversity Survey(std::optional<double> common = std::nullopt) {
  PerSampleDiversity r;
  const double values[] = {40, 20, 30, 50, 60};
  for (std::int32_t i = 0; i < 5; ++i) r.samples.push_back(Sample(i, values[i], i != 4));
  r.commonCoverage = common;
  return r;
}

std::vector<std::string> Names(const GroupedEstimates& g) {
  std::vector<std::string> names;
  for (const EstimateGroup& group : g.groups) {
    std::string name = group.name + ":";
    for (const SampleEstimate& s : group.samples) name += " " + s.label;
    names.push_back(name);
  }
  return names;
}

// Groups in the order of their first sample; a sample without a value is
// kept under a name of its own; the common coverage, when asked, chooses
// the rows read, and a sample it is out of reach for is counted, not drawn.
TEST(GroupEstimates, GroupsTakeTheEstimateTheJobCompares) {
  const std::vector<std::string> groupOf = {"meadow", "forest", "meadow", "", "forest"};
  const GroupedEstimates asymptotic = GroupEstimates(Survey(), 1, groupOf);
  EXPECT_EQ(Names(asymptotic),
            (std::vector<std::string>{"meadow: s1 s3", "forest: s2 s5", "(no value): s4"}));
  EXPECT_EQ(asymptotic.missing, 0u);
  EXPECT_DOUBLE_EQ(asymptotic.groups[0].samples[1].estimate.value, 15);
  EXPECT_DOUBLE_EQ(asymptotic.groups[0].samples[1].estimate.upper, 16);

  const GroupedEstimates common = GroupEstimates(Survey(0.9), 0, groupOf);
  EXPECT_EQ(Names(common),
            (std::vector<std::string>{"meadow: s1 s3", "forest: s2", "(no value): s4"}));
  EXPECT_EQ(common.missing, 1u);
  EXPECT_DOUBLE_EQ(common.groups[0].samples[0].estimate.value, 30);
  EXPECT_DOUBLE_EQ(common.groups[0].samples[0].estimate.lower, 29);

  EXPECT_EQ(Names(GroupEstimates(Survey(), 0, {})),
            (std::vector<std::string>{"All samples: s1 s2 s3 s4 s5"}));
  EXPECT_TRUE(GroupEstimates(Survey(), 2, groupOf).groups.empty());
}

std::vector<std::string> LegendRows(const PlotModel& m) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < m.series.size(); ++i)
    if (m.HasLegendRow(i)) rows.push_back(m.series[i].name);
  return rows;
}

std::vector<std::string> Categories(const PlotModel& m) {
  std::vector<std::string> labels;
  for (const AxisCategory& c : m.xCategories) labels.push_back(c.label);
  return labels;
}

const PlotSeries& Named(const PlotModel& m, const std::string& name) {
  for (const PlotSeries& s : m.series)
    if (s.name == name) return s;
  throw std::runtime_error("no series " + name);
}

// Pixels of neither the background nor the plot's ink: the points drawn.
int DataPixels(const QImage& image) {
  const QRgb background = testing::Rgb(Colour{0, 0, 64});
  const QRgb ink = testing::Rgb(Colour{192, 192, 255});
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      n += image.pixel(x, y) != background && image.pixel(x, y) != ink;
  return n;
}

class EstimatesDisplay : public testing::GuiTest {
 protected:
  void Show(EstimatesKind shown, const std::vector<std::string>& groupOf,
            std::optional<double> common = std::nullopt) {
    ShowSampleEstimates(plot_, kind_, options_, Survey(common), groupOf, "habitat", shown, 0,
                        "dir/plots.csv");
  }
  Plot plot_{470, 535};
  PlotKind kind_ = kPlotNothing;
  GraphingOptions options_;
};

const std::vector<std::string> kHabitats = {"meadow", "forest", "meadow", "forest", "forest"};

// Each group's samples sorted by estimate, the groups apart, named on the
// axis under their samples; the legend names groups with their sizes and
// no sample.
TEST_F(EstimatesDisplay, SamplesSortWithinTheirGroupAndTheLegendNamesGroups) {
  Show(EstimatesKind::kSamples, kHabitats);
  const PlotModel& m = plot_.Model();
  EXPECT_EQ(kind_, kPlotEstimates);
  EXPECT_EQ(LegendRows(m), (std::vector<std::string>{"meadow (n = 2)", "forest (n = 3)"}));
  EXPECT_EQ(Categories(m), (std::vector<std::string>{"meadow", "forest"}));
  EXPECT_EQ(m.plotTitle, "Diversity of every sample: plots.csv");
  EXPECT_EQ(m.yAxisTitle, "Richness (q = 0), asymptotic estimate");
  EXPECT_EQ(m.xAxisTitle, "Samples by habitat, in order of their estimates");

  const PlotSeries& meadow = Named(m, "meadow: estimates");
  const PlotSeries& forest = Named(m, "forest: estimates");
  EXPECT_EQ(meadow.y, (std::vector<double>{30, 40}));
  EXPECT_EQ(forest.y, (std::vector<double>{20, 50, 60}));
  EXPECT_GT(forest.x.front(), meadow.x.back() + 1);  // the gap
  EXPECT_DOUBLE_EQ(m.xCategories[1].x, forest.x[1]);
  // An interval is one segment of its own, from lower to upper at its dot.
  const PlotSeries& intervals = Named(m, "meadow (n = 2)");
  EXPECT_TRUE(intervals.segments);
  EXPECT_EQ(intervals.y, (std::vector<double>{29, 31, 39, 41}));
  EXPECT_EQ(intervals.x, (std::vector<double>{meadow.x[0], meadow.x[0], meadow.x[1], meadow.x[1]}));
  EXPECT_GE(m.yMax, 61);
  EXPECT_EQ(m.yMin, 0);
  EXPECT_GT(DataPixels(plot_.Image()), 0);
  EXPECT_TRUE(
      testing::Is(plot_.Image(), m.ToPixelX(forest.x[2]), m.ToPixelY(60), kDisplayLook.samples[1]));

  Show(EstimatesKind::kSamples, {}, 0.9);
  EXPECT_EQ(LegendRows(plot_.Model()), (std::vector<std::string>{"All samples (n = 4)"}));
  EXPECT_EQ(plot_.Model().yAxisTitle, "Richness (q = 0) at coverage 0.900");
  EXPECT_EQ(plot_.Model().plotTitle,
            "Diversity of every sample: plots.csv (1 without an estimate)");
}

// One box per group over its points, which spread sideways round the
// group's place, the same way every time.
TEST_F(EstimatesDisplay, GroupsDrawABoxOverTheirPointsTheSameEveryTime) {
  Show(EstimatesKind::kGroups, kHabitats);
  const PlotModel& m = plot_.Model();
  EXPECT_EQ(LegendRows(m), (std::vector<std::string>{"meadow (n = 2)", "forest (n = 3)",
                                                     "Median, quartiles, 1.5 IQR"}));
  EXPECT_EQ(Categories(m), (std::vector<std::string>{"meadow", "forest"}));
  EXPECT_EQ(m.plotTitle, "Diversity by habitat: plots.csv");
  EXPECT_EQ(m.xAxisTitle, "habitat");
  const PlotSeries& forest = Named(m, "forest (n = 3)");
  EXPECT_EQ(forest.y, (std::vector<double>{20, 50, 60}));
  for (const double x : forest.x) EXPECT_LT(std::abs(x - 1.0), 0.3);
  EXPECT_NE(forest.x[0], forest.x[1]);
  const PlotSeries& boxes = Named(m, "Median, quartiles, 1.5 IQR");
  EXPECT_TRUE(boxes.segments && boxes.neutral);
  EXPECT_EQ(boxes.x.size(), 2u * 9 * 2);  // nine lines a box
  // The forest box: q1 35, median 50, q3 55.
  const std::vector<double> forestBox(boxes.y.begin() + 18, boxes.y.end());
  EXPECT_EQ(forestBox.front(), 35);
  EXPECT_NE(std::find(forestBox.begin(), forestBox.end(), 55), forestBox.end());

  const QImage first = plot_.Image();
  Show(EstimatesKind::kSamples, kHabitats);
  EXPECT_NE(plot_.Image(), first);
  Show(EstimatesKind::kGroups, kHabitats);
  EXPECT_EQ(plot_.Image(), first);
  EXPECT_GT(DataPixels(first), 0);
}

// Every group keeps its name on the axis, shortened when its neighbours
// leave no room, and the frame draws no zero line among the places. No
// group at all is an empty frame.
TEST_F(EstimatesDisplay, NarrowPlacesShortenTheirNamesRatherThanDropThem) {
  GroupedEstimates grouped;
  for (int g = 0; g < 12; ++g)
    grouped.groups.push_back(
        {"treatment number " + std::to_string(g), {{"s", {10.0 + g, kNone, kNone, kNone}}}});
  ShowEstimateGroups(plot_, kind_, options_, grouped, {EstimatesKind::kGroups, 0, {}, "t", "t"});
  const PlotModel& m = plot_.Model();
  ASSERT_EQ(m.xCategories.size(), 12u);
  // Each place's label shows below the frame, centred on it.
  const QImage& image = plot_.Image();
  const int top = m.Geometry().plotRect.bottom + 3;
  for (const AxisCategory& c : m.xCategories) {
    const int x = m.ToPixelX(c.x);
    EXPECT_GT(testing::CountOther(image, Colour{0, 0, 64}, QRect(x - 3, top, 7, 12)), 0) << c.label;
  }
  // Below the lowest point and above the tick.
  EXPECT_TRUE(
      testing::Is(image, m.ToPixelX(0.0), m.Geometry().plotRect.bottom - 20, Colour{0, 0, 64}));

  for (const EstimatesKind shown : {EstimatesKind::kSamples, EstimatesKind::kGroups}) {
    ShowEstimateGroups(plot_, kind_, options_, {}, {shown, 0, {}, "t", "t"});
    EXPECT_TRUE(plot_.Model().series.empty());
    EXPECT_GT(plot_.Model().xMax, plot_.Model().xMin);
  }
}

}  // namespace
}  // namespace tavo
