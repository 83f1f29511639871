#pragma once
// The diversity display: the curves of a diversity analysis exactly as the
// analysis computed them (diversity/); nothing is recomputed here. Three
// pictures: diversity against the sample size, diversity against the
// sample coverage, and the coverage against the size (sample completeness).
//
// Each curve is one item with one colour and one legend row: its
// confidence band shaded beneath, the rarefied part solid, the extrapolated
// part dashed, the reference sample marked by a dot. A key below the items,
// in the plot's own ink, tells the line styles apart. A picture is drawn
// from traces, so that it can hold the curves of one analysis (an order
// each) or those of several assemblages alike.

#include <optional>
#include <string>
#include <vector>

#include "plot/display_look.h"
#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"
#include "tavo/diversity.h"

namespace tavo {

enum class DiversityCurveKind { kSize, kCoverage, kCompleteness };

// "size", "coverage" or "completeness", as tavo-cli's --plot-kind names them.
std::optional<DiversityCurveKind> ParseDiversityCurveKind(const std::string& name);

struct TracePoint {
  double x = 0.0;
  double y = 0.0;
  double lower = 0.0;  // the interval; NaN without one
  double upper = 0.0;
  SizeMethod method = SizeMethod::kObserved;
};

// One curve with its legend name and its colour: in the classic theme the
// colour given, in the light theme the palette's colour at `place`. Places
// are the curves' own, so that an order (or a sample) keeps its colour in
// every picture; no two curves of a picture share one.
struct DiversityTrace {
  std::string name;
  Colour colour;
  int place = 0;
  std::vector<TracePoint> points;  // ascending x
};

// What a picture shows besides its traces: the axes follow the kind and the
// data kind, the key names the confidence level.
struct DiversityFrame {
  DiversityCurveKind kind = DiversityCurveKind::kSize;
  DataKind data = DataKind::kAbundance;
  double level = 0.95;
  std::string title;
  // The curves of many samples rather than of a few orders: their legend
  // is long, and goes where such curves leave room.
  bool manyCurves = false;
};

// The traces of one analysis: one per order, or the one coverage curve of
// the completeness picture.
std::vector<DiversityTrace> OrderTraces(const DiversityResult& r, DiversityCurveKind kind);

// A survey of more than kMaxSampleTraces samples (display_look.h) shows
// its first ones and says so in the title.

// One trace per sample, in table order, the first kMaxSampleTraces: its
// curve of order q (q is one of the analysed orders), or for the
// completeness picture its coverage curve. Each is named by its label.
std::vector<DiversityTrace> SampleTraces(const PerSampleDiversity& r, DiversityCurveKind kind,
                                         int order);

// Draws the traces afresh (a diversity picture never overlays another),
// each curve in a colour of its own, with the legend and its key.
void ShowDiversityTraces(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                         const std::vector<DiversityTrace>& traces, const DiversityFrame& frame);

// The picture of one analysis of the data set read from input_path.
void ShowDiversity(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                   const DiversityResult& r, DiversityCurveKind curve,
                   const std::string& input_path);

// The picture of every sample's curve of order q, the data set read from
// input_path.
void ShowSampleDiversity(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                         const PerSampleDiversity& r, DiversityCurveKind curve, int order,
                         const std::string& input_path);

}  // namespace tavo
