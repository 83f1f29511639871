#include "plot/diversity_display.h"

#include <algorithm>
#include <cmath>

#include "core/formatted_text.h"
#include "plot/axis_scaling.h"
#include "tavo/message_log.h"

namespace tavo {

namespace {

constexpr int kCurveWidth = 2;

TracePoint PointAt(double x, const CurvePoint& p) {
  return {x, p.estimate.value, p.estimate.lower, p.estimate.upper, p.method};
}

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// The finite points of the trace whose method `keep` picks, as a curve.
template <class Keep>
PlotSeries PointsWhere(const DiversityTrace& t, SeriesStyle line, Keep keep) {
  PlotSeries s;
  s.lineWidth = kCurveWidth;
  s.style = line | style::kKeepAxes;
  for (const TracePoint& p : t.points) {
    if (!keep(p.method) || !Finite(p.x, p.y)) continue;
    s.x.push_back(p.x);
    s.y.push_back(p.y);
  }
  return s;
}

// The part of the trace drawn in one line style: the rarefied points and the
// reference sample solid, the reference sample and the extrapolated ones
// dashed, so that the two lines meet.
PlotSeries Line(const DiversityTrace& t, bool extrapolated) {
  return PointsWhere(
      t, extrapolated ? style::kLineDash : style::kLineSolid, [extrapolated](SizeMethod m) {
        return m == SizeMethod::kObserved || (m == SizeMethod::kExtrapolation) == extrapolated;
      });
}

PlotSeries ObservedPoint(const DiversityTrace& t) {
  PlotSeries s =
      PointsWhere(t, style::kLineNone, [](SizeMethod m) { return m == SizeMethod::kObserved; });
  s.dots = true;
  return s;
}

PlotSeries Band(const DiversityTrace& t) {
  PlotSeries s;
  s.band = true;
  s.style = style::kLineNone | style::kKeepAxes;
  for (const TracePoint& p : t.points) {
    if (!Finite(p.x, p.lower) || !std::isfinite(p.upper)) continue;
    s.x.push_back(p.x);
    s.y.push_back(p.lower);
    s.upper.push_back(p.upper);
  }
  return s;
}

// What the traces hold, for the key: only the styles drawn are explained.
struct Drawn {
  bool extrapolated = false;
  bool observed = false;
  bool banded = false;
};

// The series of one trace, one group: the solid line first, so that its
// name is the legend row's.
void AddTrace(Plot& plot, const DiversityTrace& t, Drawn& drawn) {
  const auto add = [&](PlotSeries s, const std::string& name) {
    s.name = name;
    s.colour = t.colour;
    s.group = t.place;
    plot.AddSeries(std::move(s));
  };
  add(Line(t, false), t.name);
  PlotSeries band = Band(t);
  if (band.x.size() >= 2) {
    drawn.banded = true;
    add(std::move(band), t.name + ": interval");
  }
  PlotSeries dashed = Line(t, true);
  if (dashed.x.size() >= 2) {
    drawn.extrapolated = true;
    add(std::move(dashed), t.name + ": extrapolation");
  }
  PlotSeries observed = ObservedPoint(t);
  if (!observed.x.empty()) {
    drawn.observed = true;
    add(std::move(observed), t.name + ": observed");
  }
}

// Rows without points, in the plot's ink: only their legend samples show.
void AddKey(Plot& plot, const Drawn& drawn, double level) {
  enum Sample { kLine, kDashes, kDot, kBand };
  const auto add = [&plot](const std::string& name, Sample sample) {
    PlotSeries s;
    s.name = name;
    s.style = (sample == kLine     ? style::kLineSolid
               : sample == kDashes ? style::kLineDash
                                   : style::kLineNone) |
              style::kKeepAxes;
    s.lineWidth = kCurveWidth;
    s.dots = sample == kDot;
    s.band = sample == kBand;
    s.neutral = true;
    plot.AddSeries(std::move(s));
  };
  add("Rarefaction", kLine);
  if (drawn.extrapolated) add("Extrapolation", kDashes);
  if (drawn.observed) add("Observed", kDot);
  if (drawn.banded) add(FormatString("%g%% interval", 100.0 * level), kBand);
}

std::string SizeTitle(DataKind data) {
  return data == DataKind::kIncidence ? "Number of sampling units" : "Number of individuals";
}

std::string XTitle(const DiversityFrame& frame) {
  return frame.kind == DiversityCurveKind::kCoverage ? "Sample coverage" : SizeTitle(frame.data);
}

std::string YTitle(const DiversityFrame& frame) {
  return frame.kind == DiversityCurveKind::kCompleteness ? "Sample coverage" : "Species diversity";
}

// Zero to the largest point or interval limit on both axes, but for the
// coverage: its axis starts where the curves start (a coverage below the
// smallest drawn says nothing) and keeps a margin above 1, so that the
// curves reaching it stay off the frame and the title.
void FitAxes(Plot& plot, const std::vector<DiversityTrace>& traces, DiversityCurveKind kind) {
  constexpr double kAboveFullCoverage = 1.04;
  const bool coverageX = kind == DiversityCurveKind::kCoverage;
  std::vector<double> x, y{0.0};
  if (coverageX)
    x.push_back(kAboveFullCoverage);
  else
    x.push_back(0.0);
  if (kind == DiversityCurveKind::kCompleteness) y.push_back(kAboveFullCoverage);
  for (const DiversityTrace& t : traces) {
    for (const TracePoint& p : t.points) {
      if (!Finite(p.x, p.y)) continue;
      x.push_back(p.x);
      y.push_back(p.y);
      if (std::isfinite(p.upper)) y.push_back(p.upper);
    }
  }
  plot.FitRangesToData(x, y, coverageX ? kZeroY : kZeroBoth);
}

// Where the curves leave room: rarefaction curves rise and bend below the
// top left corner, coverage climbs to 1 at once and leaves the bottom right.
// A legend of many rows is taller than that corner: by size, curves of
// different samples end at different sizes and leave the bottom right free;
// by coverage they all end near 1 and leave the top left.
LegendPosition InsidePlace(const DiversityFrame& frame) {
  const bool bottomRight = frame.kind == DiversityCurveKind::kCompleteness ||
                           (frame.manyCurves && frame.kind == DiversityCurveKind::kSize);
  return bottomRight ? legend::kRight | legend::kBottom : legend::kLeft | legend::kTop;
}

const char* TitleLead(DiversityCurveKind kind) {
  switch (kind) {
    case DiversityCurveKind::kSize:
      return "Diversity by sample size";
    case DiversityCurveKind::kCoverage:
      return "Diversity by sample coverage";
    default:
      return "Sample completeness";
  }
}

// The coverage reached at each size of r, as the trace t.
DiversityTrace CoverageTrace(const DiversityResult& r, DiversityTrace t) {
  for (const CurvePoint& p : r.coverage)
    t.points.push_back(PointAt(static_cast<double>(p.size), p));
  return t;
}

// The curve c of r against size or coverage, as the trace t.
DiversityTrace CurveTrace(const DiversityResult& r, const OrderCurve& c, DiversityCurveKind kind,
                          DiversityTrace t) {
  // The coverage list holds the curves' sizes in the same order.
  for (std::size_t j = 0; j < c.points.size() && j < r.coverage.size(); ++j) {
    const double x = kind == DiversityCurveKind::kSize ? static_cast<double>(c.points[j].size)
                                                       : r.coverage[j].estimate.value;
    t.points.push_back(PointAt(x, c.points[j]));
  }
  return t;
}

// "Diversity by sample size, Shannon (q = 1): FILE (the first 12 of 60
// samples)"; the completeness picture names no order.
std::string SampleTitle(const PerSampleDiversity& r, DiversityCurveKind curve, int order,
                        const std::string& input_path) {
  std::string title = TitleLead(curve);
  if (curve != DiversityCurveKind::kCompleteness && order >= 0 && order <= 2)
    title += std::string(", ") + kOrderLabels[order];
  title += ": " + TitleName(input_path);
  if (r.samples.size() > kMaxSampleTraces)
    title += FormatString(" (the first %zu of %zu samples)", kMaxSampleTraces, r.samples.size());
  return title;
}

}  // namespace

std::optional<DiversityCurveKind> ParseDiversityCurveKind(const std::string& name) {
  if (name == "size") return DiversityCurveKind::kSize;
  if (name == "coverage") return DiversityCurveKind::kCoverage;
  if (name == "completeness") return DiversityCurveKind::kCompleteness;
  return std::nullopt;
}

std::vector<DiversityTrace> OrderTraces(const DiversityResult& r, DiversityCurveKind kind) {
  std::vector<DiversityTrace> traces;
  if (kind == DiversityCurveKind::kCompleteness) {
    traces.push_back(CoverageTrace(r, {"Sample coverage", kDisplayLook.orders[0], 0, {}}));
    return traces;
  }
  for (const OrderCurve& c : r.curves)
    traces.push_back(
        CurveTrace(r, c, kind, {kOrderLabels[c.order], kDisplayLook.orders[c.order], c.order, {}}));
  return traces;
}

std::vector<DiversityTrace> SampleTraces(const PerSampleDiversity& r, DiversityCurveKind kind,
                                         int order) {
  std::vector<DiversityTrace> traces;
  const std::size_t shown = std::min(r.samples.size(), kMaxSampleTraces);
  for (std::size_t i = 0; i < shown; ++i) {
    const DiversityResult& result = r.samples[i].result;
    const int place = static_cast<int>(i);
    DiversityTrace named{r.samples[i].label, kDisplayLook.samples[i], place, {}};
    if (kind == DiversityCurveKind::kCompleteness) {
      traces.push_back(CoverageTrace(result, std::move(named)));
      continue;
    }
    const auto c = std::find_if(result.curves.begin(), result.curves.end(),
                                [order](const OrderCurve& c) { return c.order == order; });
    if (c != result.curves.end()) traces.push_back(CurveTrace(result, *c, kind, std::move(named)));
  }
  return traces;
}

void ShowDiversityTraces(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                         const std::vector<DiversityTrace>& traces, const DiversityFrame& frame) {
  BeginPicture(plot, XTitle(frame), YTitle(frame));
  plot.SetWholeNumberX(frame.kind != DiversityCurveKind::kCoverage);
  FitAxes(plot, traces, frame.kind);
  plot.SetPlotTitle(frame.title);
  plot.ShowLegendAt(LegendPlace(options, InsidePlace(frame)));
  if (!options.DisplayLegend) plot.HideLegend();
  kind = kPlotDiversity;
  Drawn drawn;
  for (const DiversityTrace& t : traces) AddTrace(plot, t, drawn);
  AddKey(plot, drawn, frame.level);
  plot.Redraw();
}

void ShowDiversity(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                   const DiversityResult& r, DiversityCurveKind curve,
                   const std::string& input_path) {
  const DiversityFrame frame{
      curve, r.profile.kind, r.level,
      FormatString("%s: %s", TitleLead(curve), TitleName(input_path).c_str())};
  ShowDiversityTraces(plot, kind, options, OrderTraces(r, curve), frame);
}

void ShowSampleDiversity(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                         const PerSampleDiversity& r, DiversityCurveKind curve, int order,
                         const std::string& input_path) {
  const double level = r.samples.empty() ? 0.95 : r.samples.front().result.level;
  const DiversityFrame frame{curve, DataKind::kAbundance, level,
                             SampleTitle(r, curve, order, input_path), true};
  ShowDiversityTraces(plot, kind, options, SampleTraces(r, curve, order), frame);
}

}  // namespace tavo
