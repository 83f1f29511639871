#include "plot/estimates_display.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/formatted_text.h"
#include "diversity/sample_estimate.h"  // ComparedEstimate
#include "plot/axis_scaling.h"
#include "plot/box_summary.h"
#include "plot/display_look.h"
#include "tavo/message_log.h"

namespace tavo {

namespace {

constexpr const char* kNoValue = "(no value)";
constexpr const char* kAllSamples = "All samples";
// Half the width of a box, and of the spread of its points, in groups.
constexpr double kBoxHalfWidth = 0.3;
constexpr double kSpreadHalfWidth = 0.22;

// Dots that stay apart as samples grow; 0 is the standard dot.
int DotRadius(std::size_t samples) {
  if (samples <= 60) return 0;
  if (samples <= 400) return 2;
  return 1;
}

Colour GroupColour(std::size_t g) { return kDisplayLook.samples[g % kDisplayLook.samples.size()]; }

std::string Counted(const EstimateGroup& g) {
  return FormatString("%s (n = %zu)", g.name.c_str(), g.samples.size());
}

std::vector<double> Values(const EstimateGroup& g) {
  std::vector<double> values;
  for (const SampleEstimate& s : g.samples) values.push_back(s.estimate.value);
  return values;
}

bool HasInterval(const Estimate& e) { return std::isfinite(e.lower) && std::isfinite(e.upper); }

// The series of one group, one legend row named by the first of them: the
// group with its number of samples.
void AddGroupSeries(Plot& plot, std::vector<PlotSeries> parts, std::size_t g,
                    const EstimateGroup& group) {
  bool first = true;
  for (PlotSeries& s : parts) {
    if (s.x.empty()) continue;
    s.name = first ? Counted(group) : group.name + (s.segments ? ": intervals" : ": estimates");
    first = false;
    s.colour = GroupColour(g);
    s.group = static_cast<int>(g);
    s.style |= style::kKeepAxes;
    plot.AddSeries(std::move(s));
  }
}

PlotSeries Dots(std::size_t samples) {
  PlotSeries s;
  s.style = style::kLineNone;
  s.dots = true;
  s.dotRadius = DotRadius(samples);
  return s;
}

PlotSeries Segments() {
  PlotSeries s;
  s.style = style::kLineSolid;
  s.segments = true;
  return s;
}

void AddSegment(PlotSeries& s, double x0, double y0, double x1, double y1) {
  s.x.insert(s.x.end(), {x0, x1});
  s.y.insert(s.y.end(), {y0, y1});
}

std::size_t SampleCount(const GroupedEstimates& grouped) {
  std::size_t n = 0;
  for (const EstimateGroup& g : grouped.groups) n += g.samples.size();
  return n;
}

// The y axis from zero to above the highest value drawn, leaving the top
// left corner to a legend of `rows` rows: no place is free of points for
// sure when groups of any level stand side by side. x as given, exactly,
// since its places are samples or groups rather than numbers.
void FitAxes(Plot& plot, double x_min, double x_max, const std::vector<double>& y,
             std::size_t rows) {
  constexpr double kRowShare = 0.035;  // a legend row, as a share of the frame
  double top = 0.0;
  for (double v : y) top = std::max(top, v);
  top *= 1.0 + kRowShare * static_cast<double>(rows + 1);
  x_max = std::max(x_max, x_min + 1.0);  // no group: an empty frame, not a zero width
  plot.FitRangesToData({x_min, x_max}, {0.0, top}, kZeroY);
  const PlotModel& m = plot.Model();
  plot.SetRanges(x_min, x_max, m.yMin, m.yMax);
}

// Each group's samples sorted by estimate, side by side, a gap of a
// fortieth of the samples (at least one) between groups.
void AddSamplePicture(Plot& plot, const GroupedEstimates& grouped) {
  const std::size_t total = SampleCount(grouped);
  const double gap = std::max(1.0, std::round(static_cast<double>(total) / 40.0));
  std::vector<AxisCategory> categories;
  std::vector<double> ys;
  double x = 0.0;
  for (std::size_t g = 0; g < grouped.groups.size(); ++g) {
    std::vector<SampleEstimate> sorted = grouped.groups[g].samples;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      return a.estimate.value < b.estimate.value;
    });
    PlotSeries intervals = Segments(), dots = Dots(total);
    intervals.faint = DotRadius(total) > 0;
    const double start = x;
    for (const SampleEstimate& s : sorted) {
      const Estimate& e = s.estimate;
      if (HasInterval(e)) {
        AddSegment(intervals, x, e.lower, x, e.upper);
        ys.push_back(e.upper);
      }
      dots.x.push_back(x);
      dots.y.push_back(e.value);
      ys.push_back(e.value);
      x += 1.0;
    }
    categories.push_back({(start + x - 1.0) / 2.0, grouped.groups[g].name});
    AddGroupSeries(plot, {std::move(intervals), std::move(dots)}, g, grouped.groups[g]);
    x += gap;
  }
  FitAxes(plot, -0.5 * gap - 0.5, x - 0.5 * gap - 0.5, ys, grouped.groups.size());
  plot.SetXCategories(std::move(categories));
}

// The fractional parts of multiples of the golden ratio: spread evenly
// over [-0.5, 0.5) for any count, without a random draw.
double Spread(std::size_t i) {
  constexpr double kGoldenRatio = 0.6180339887498949;
  const double u = static_cast<double>(i + 1) * kGoldenRatio;
  return u - std::floor(u) - 0.5;
}

void AddBox(PlotSeries& boxes, double c, const BoxSummary& b) {
  const double l = c - kBoxHalfWidth, r = c + kBoxHalfWidth, cap = kBoxHalfWidth / 2;
  AddSegment(boxes, l, b.q1, r, b.q1);
  AddSegment(boxes, r, b.q1, r, b.q3);
  AddSegment(boxes, r, b.q3, l, b.q3);
  AddSegment(boxes, l, b.q3, l, b.q1);
  AddSegment(boxes, l, b.median, r, b.median);
  AddSegment(boxes, c, b.q3, c, b.highWhisker);
  AddSegment(boxes, c, b.q1, c, b.lowWhisker);
  AddSegment(boxes, c - cap, b.highWhisker, c + cap, b.highWhisker);
  AddSegment(boxes, c - cap, b.lowWhisker, c + cap, b.lowWhisker);
}

// Group g at x = g: its points spread sideways, every box over them in the
// plot's ink, one series with one key row.
void AddGroupPicture(Plot& plot, const GroupedEstimates& grouped) {
  std::vector<AxisCategory> categories;
  std::vector<double> ys;
  PlotSeries boxes = Segments();
  const std::size_t total = SampleCount(grouped);  // one dot size for all
  for (std::size_t g = 0; g < grouped.groups.size(); ++g) {
    const EstimateGroup& group = grouped.groups[g];
    const auto c = static_cast<double>(g);
    PlotSeries dots = Dots(total);
    const std::vector<double> values = Values(group);
    for (std::size_t i = 0; i < values.size(); ++i) {
      dots.x.push_back(c + 2.0 * kSpreadHalfWidth * Spread(i));
      dots.y.push_back(values[i]);
    }
    ys.insert(ys.end(), values.begin(), values.end());
    if (!values.empty()) AddBox(boxes, c, SummariseBox(values));
    categories.push_back({c, group.name});
    AddGroupSeries(plot, {std::move(dots)}, g, group);
  }
  boxes.name = "Median, quartiles, 1.5 IQR";
  boxes.neutral = true;
  boxes.style |= style::kKeepAxes;
  if (!boxes.x.empty()) plot.AddSeries(std::move(boxes));
  FitAxes(plot, -0.6, static_cast<double>(grouped.groups.size()) - 0.4, ys,
          grouped.groups.size() + 1);
  plot.SetXCategories(std::move(categories));
}

std::string YTitle(const EstimatesFrame& frame) {
  const char* order = frame.order >= 0 && frame.order <= 2 ? kOrderLabels[frame.order] : "";
  if (frame.commonCoverage)
    return FormatString("%s at coverage %.3f", order, *frame.commonCoverage);
  return FormatString("%s, asymptotic estimate", order);
}

std::string XTitle(const EstimatesFrame& frame) {
  if (frame.kind == EstimatesKind::kGroups) return frame.groupColumn;
  if (frame.groupColumn.empty()) return "Samples, in order of their estimates";
  return "Samples by " + frame.groupColumn + ", in order of their estimates";
}

}  // namespace

std::optional<EstimatesKind> ParseEstimatesKind(const std::string& name) {
  if (name == "samples") return EstimatesKind::kSamples;
  if (name == "groups") return EstimatesKind::kGroups;
  return std::nullopt;
}

GroupedEstimates GroupEstimates(const PerSampleDiversity& r, int order,
                                const std::vector<std::string>& groupOf) {
  GroupedEstimates grouped;
  std::map<std::string, std::size_t> index;
  for (const SampleDiversity& s : r.samples) {
    const std::optional<Estimate> e = ComparedEstimate(r, s, order);
    if (!e || !std::isfinite(e->value)) {
      ++grouped.missing;
      continue;
    }
    std::string name = kAllSamples;
    if (!groupOf.empty()) {
      const auto row = static_cast<std::size_t>(s.sample);
      name = row < groupOf.size() && !groupOf[row].empty() ? groupOf[row] : kNoValue;
    }
    const auto [at, added] = index.emplace(name, grouped.groups.size());
    if (added) grouped.groups.push_back({name, {}});
    grouped.groups[at->second].samples.push_back({s.label, *e});
  }
  return grouped;
}

void ShowEstimateGroups(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                        const GroupedEstimates& grouped, const EstimatesFrame& frame) {
  BeginPicture(plot, XTitle(frame), YTitle(frame));
  plot.SetPlotTitle(frame.title);
  plot.ShowLegendAt(LegendPlace(options, legend::kLeft | legend::kTop));
  if (!options.DisplayLegend) plot.HideLegend();
  kind = kPlotEstimates;
  if (frame.kind == EstimatesKind::kSamples)
    AddSamplePicture(plot, grouped);
  else
    AddGroupPicture(plot, grouped);
  plot.Redraw();
}

void ShowSampleEstimates(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                         const PerSampleDiversity& r, const std::vector<std::string>& groupOf,
                         const std::string& groupColumn, EstimatesKind shown, int order,
                         const std::string& input_path) {
  const GroupedEstimates grouped = GroupEstimates(r, order, groupOf);
  const std::string column = groupOf.empty() ? std::string() : groupColumn;
  std::string lead = "Diversity of every sample";
  if (shown == EstimatesKind::kGroups)
    lead = column.empty() ? "Diversity of the samples" : "Diversity by " + column;
  std::string title = lead + ": " + TitleName(input_path);
  if (grouped.missing > 0) title += FormatString(" (%zu without an estimate)", grouped.missing);
  const EstimatesFrame frame{shown, order, r.commonCoverage, column, title};
  ShowEstimateGroups(plot, kind, options, grouped, frame);
}

}  // namespace tavo
