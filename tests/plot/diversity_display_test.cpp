#include "plot/diversity_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "diversity/coverage_spread.h"
#include "gui_application.h"
#include "image_probe.h"
#include "plot/plot_geometry.h"
#include "plot/plot_theme.h"

namespace tavo {
namespace {

using testing::Is;

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// A reference sample of 10 with sizes 1, 5 (rarefied), 10 (observed), 15
// and 20 (extrapolated) for orders 0 and 2; order q's diversity at size m
// is m / (q + 1), its interval +-1 when asked for.
DiversityResult SmallResult(bool intervals, DataKind data = DataKind::kAbundance) {
  DiversityResult r;
  r.profile.kind = data;
  r.profile.size = 10;
  r.level = 0.9;
  const std::int64_t sizes[] = {1, 5, 10, 15, 20};
  const SizeMethod methods[] = {SizeMethod::kRarefaction, SizeMethod::kRarefaction,
                                SizeMethod::kObserved, SizeMethod::kExtrapolation,
                                SizeMethod::kExtrapolation};
  const double coverage[] = {0.2, 0.6, 0.9, 0.95, 0.97};
  const auto estimate = [intervals](double value) {
    return intervals ? Estimate{value, 0.5, value - 1, value + 1}
                     : Estimate{value, kNone, kNone, kNone};
  };
  for (const int q : {0, 2}) {
    OrderCurve curve{q, {}};
    for (int j = 0; j < 5; ++j)
      curve.points.push_back({sizes[j], methods[j], estimate(sizes[j] / (q + 1.0))});
    r.curves.push_back(curve);
  }
  for (int j = 0; j < 5; ++j) r.coverage.push_back({sizes[j], methods[j], estimate(coverage[j])});
  return r;
}

std::vector<std::string> LegendRows(const PlotModel& m) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < m.series.size(); ++i)
    if (m.HasLegendRow(i)) rows.push_back(m.series[i].name);
  return rows;
}

const PlotSeries& Named(const PlotModel& m, const std::string& name) {
  for (const PlotSeries& s : m.series)
    if (s.name == name) return s;
  throw std::runtime_error("no series " + name);
}

class DiversityDisplay : public testing::GuiTest {
 protected:
  Plot plot_{470, 535};
  PlotKind kind_ = kPlotNothing;
  GraphingOptions options_;
};

// Each kind takes its x and y from the analysis as it stands: sizes or the
// coverage reached at them, diversity or coverage.
TEST_F(DiversityDisplay, TracesTakeTheirAxesFromTheKind) {
  const DiversityResult r = SmallResult(true);
  const struct {
    DiversityCurveKind kind;
    std::vector<std::string> names;
    double x1, y1, upper1;  // of the second point of the last trace
  } cases[] = {
      {DiversityCurveKind::kSize, {"Richness (q = 0)", "Simpson (q = 2)"}, 5, 5 / 3.0, 5 / 3.0 + 1},
      {DiversityCurveKind::kCoverage,
       {"Richness (q = 0)", "Simpson (q = 2)"},
       0.6,
       5 / 3.0,
       5 / 3.0 + 1},
      {DiversityCurveKind::kCompleteness, {"Sample coverage"}, 5, 0.6, 1.6},
  };
  for (const auto& c : cases) {
    const std::vector<DiversityTrace> traces = OrderTraces(r, c.kind);
    std::vector<std::string> names;
    for (const DiversityTrace& t : traces) names.push_back(t.name);
    EXPECT_EQ(names, c.names);
    const TracePoint& p = traces.back().points.at(1);
    EXPECT_DOUBLE_EQ(p.x, c.x1);
    EXPECT_DOUBLE_EQ(p.y, c.y1);
    EXPECT_DOUBLE_EQ(p.upper, c.upper1);
    EXPECT_EQ(p.method, SizeMethod::kRarefaction);
  }
  // An order keeps its place in the palette whichever orders are shown.
  EXPECT_EQ(OrderTraces(r, DiversityCurveKind::kSize).back().place, 2);
}

// An order is one legend row: its solid line through the rarefied points
// and the reference sample, the dashed one on from there, the dot and the
// band. The key names only what is drawn.
TEST_F(DiversityDisplay, EachOrderIsOneItemAndTheKeyExplainsTheStyles) {
  ShowDiversity(plot_, kind_, options_, SmallResult(true), DiversityCurveKind::kSize, "s.prn");
  const PlotModel& m = plot_.Model();
  EXPECT_EQ(kind_, kPlotDiversity);
  EXPECT_EQ(LegendRows(m),
            (std::vector<std::string>{"Richness (q = 0)", "Simpson (q = 2)", "Rarefaction",
                                      "Extrapolation", "Observed", "90% interval"}));
  const PlotSeries& solid = Named(m, "Simpson (q = 2)");
  EXPECT_EQ(solid.x, (std::vector<double>{1, 5, 10}));
  EXPECT_EQ(solid.style & style::kLineMask, style::kLineSolid);
  const PlotSeries& dashed = Named(m, "Simpson (q = 2): extrapolation");
  EXPECT_EQ(dashed.x, (std::vector<double>{10, 15, 20}));
  EXPECT_EQ(dashed.style & style::kLineMask, style::kLineDash);
  EXPECT_EQ(Named(m, "Simpson (q = 2): observed").x, (std::vector<double>{10}));
  const PlotSeries& band = Named(m, "Simpson (q = 2): interval");
  EXPECT_TRUE(band.band);
  EXPECT_EQ(band.upper.back(), 20 / 3.0 + 1);
  EXPECT_EQ(m.plotTitle, "Diversity by sample size: s.prn");
  // The axes hold every interval; the reference sample's dot is drawn.
  EXPECT_GE(m.yMax, 21);
  EXPECT_TRUE(Is(plot_.Image(), m.ToPixelX(10), m.ToPixelY(10), Colour{255, 200, 0}));

  ShowDiversity(plot_, kind_, options_, SmallResult(false), DiversityCurveKind::kSize, "s.prn");
  EXPECT_EQ(LegendRows(plot_.Model()),
            (std::vector<std::string>{"Richness (q = 0)", "Simpson (q = 2)", "Rarefaction",
                                      "Extrapolation", "Observed"}));
  for (const PlotSeries& s : plot_.Model().series) EXPECT_FALSE(s.band) << s.name;
}

// A well-sampled survey analysed with the sizes spread over the coverage:
// its points spread over most of the coverage axis, with no long straight
// segment, and full coverage stays off the frame in both coverage pictures.
TEST_F(DiversityDisplay, CoveragePicturesSpreadTheirPointsAndKeepOffTheFrame) {
  std::vector<std::int64_t> counts{1, 1};
  for (int i = 0; i < 30; ++i) counts.push_back(50 + 15 * i);
  const SurveyProfile p = MakeProfile(counts, DataKind::kAbundance);
  DiversityOptions options;
  options.replicates = 0;
  RandomGenerator rng;
  const DiversityResult r = AnalyseDiversity(p, WithCoverageSpread(p, options, 40), rng);

  ShowDiversity(plot_, kind_, options_, r, DiversityCurveKind::kCoverage, "s.prn");
  const PlotModel& m = plot_.Model();
  const PlotGeometry g = m.Geometry();
  std::vector<int> columns;
  for (const char* name : {"Richness (q = 0)", "Richness (q = 0): extrapolation"})
    for (const double x : Named(m, name).x) columns.push_back(g.ToPixelX(x));
  std::sort(columns.begin(), columns.end());
  int gap = 0;
  for (std::size_t i = 1; i < columns.size(); ++i) gap = std::max(gap, columns[i] - columns[i - 1]);
  EXPECT_GE(columns.back() - columns.front(), 3 * g.PlotWidth() / 4);
  EXPECT_LE(gap, g.PlotWidth() / 10);
  EXPECT_LT(columns.back(), g.plotRect.right - 3);

  ShowDiversity(plot_, kind_, options_, r, DiversityCurveKind::kCompleteness, "s.prn");
  const PlotGeometry c = plot_.Model().Geometry();
  EXPECT_GT(c.ToPixelY(1.0), c.plotRect.top + 3);
}

TEST_F(DiversityDisplay, AxisTitlesAndLegendPlaceFollowTheKind) {
  const struct {
    DiversityCurveKind kind;
    DataKind data;
    const char* x;
    const char* y;
    LegendPosition legend;
  } cases[] = {
      {DiversityCurveKind::kSize, DataKind::kAbundance, "Number of individuals",
       "Species diversity", legend::kLeft | legend::kTop},
      {DiversityCurveKind::kSize, DataKind::kIncidence, "Number of sampling units",
       "Species diversity", legend::kLeft | legend::kTop},
      {DiversityCurveKind::kCoverage, DataKind::kIncidence, "Sample coverage", "Species diversity",
       legend::kLeft | legend::kTop},
      {DiversityCurveKind::kCompleteness, DataKind::kIncidence, "Number of sampling units",
       "Sample coverage", legend::kRight | legend::kBottom},
  };
  for (const auto& c : cases) {
    ShowDiversity(plot_, kind_, options_, SmallResult(true, c.data), c.kind, "s.prn");
    EXPECT_EQ(plot_.Model().xAxisTitle, c.x);
    EXPECT_EQ(plot_.Model().yAxisTitle, c.y);
    EXPECT_EQ(plot_.Model().legendPosition, c.legend) << c.x;
  }
  options_.LegendOutside = true;
  ShowDiversity(plot_, kind_, options_, SmallResult(true), DiversityCurveKind::kSize, "s.prn");
  EXPECT_NE(plot_.Model().legendPosition & legend::kOutside, 0);
}

// Samples named s1, s2, ...; sample i's curves are SmallResult's plus i.
PerSampleDiversity Samples(int count) {
  PerSampleDiversity r;
  for (int i = 0; i < count; ++i) {
    DiversityResult result = SmallResult(true);
    for (OrderCurve& c : result.curves)
      for (CurvePoint& p : c.points) p.estimate.value += i;
    std::string label = "s";
    label += std::to_string(i + 1);
    r.samples.push_back({i, label, 0, result});
  }
  return r;
}

// One item per sample for the order asked, each its own colour and place, in
// table order; past twelve samples the title says how many are shown.
TEST_F(DiversityDisplay, EverySampleIsAnItemOfTheOrderShown) {
  ShowSampleDiversity(plot_, kind_, options_, Samples(3), DiversityCurveKind::kSize, 2, "s.prn");
  const PlotModel& m = plot_.Model();
  EXPECT_EQ(m.plotTitle, "Diversity by sample size, Simpson (q = 2): s.prn");
  EXPECT_EQ(LegendRows(m), (std::vector<std::string>{"s1", "s2", "s3", "Rarefaction",
                                                     "Extrapolation", "Observed", "90% interval"}));
  EXPECT_EQ(Named(m, "s3").y, (std::vector<double>{2 + 1 / 3.0, 2 + 5 / 3.0, 2 + 10 / 3.0}));
  EXPECT_EQ(m.legendPosition, legend::kRight | legend::kBottom);

  const std::vector<DiversityTrace> traces =
      SampleTraces(Samples(14), DiversityCurveKind::kCoverage, 0);
  ASSERT_EQ(traces.size(), kMaxSampleTraces);
  for (std::size_t i = 0; i < traces.size(); ++i) {
    EXPECT_EQ(traces[i].place, static_cast<int>(i));
    EXPECT_EQ(traces[i].points[1].x, 0.6);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(traces[i].colour, traces[j].colour) << i << j;
  }
  ShowSampleDiversity(plot_, kind_, options_, Samples(14), DiversityCurveKind::kCompleteness, 0,
                      "s.prn");
  EXPECT_EQ(m.plotTitle, "Sample completeness: s.prn (the first 12 of 14 samples)");
  EXPECT_EQ(Named(m, "s12").y.back(), 0.9);
}

// In the light theme an item's colour stays its own for all twelve, and its
// line keeps the style that tells rarefaction from extrapolation.
TEST(DiversityDisplayTheme, TwelveItemsTakeTwelveColoursAndKeepTheirStyles) {
  for (int place = 0; place < static_cast<int>(kMaxSampleTraces); ++place) {
    PlotSeries s;
    s.group = place;
    s.style = style::kLineSolid;
    const SeriesLook look = ThemeLook(PlotTheme::kLight, s, place, {}, {});
    EXPECT_EQ(look.style, style::kLineSolid) << place;
    for (int other = 0; other < place; ++other) {
      PlotSeries t = s;
      t.group = other;
      EXPECT_NE(ThemeLook(PlotTheme::kLight, t, other, {}, {}).colour, look.colour) << place;
    }
  }
}

}  // namespace
}  // namespace tavo
