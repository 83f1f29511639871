/*
 * Draws computed abundance tables into a Plot on a logarithmic x axis. ShowSAD starts or overlays
 * the picture, adds the bars, then the cumulative curves, then the per-class expectations, and
 * redraws once at the end. The bars have to come before the cumulative curves, whose scale is
 * taken from the y range the plot has by then.
 */
#include "plot/sad_display.h"

#include <numeric>

#include "core/formatted_text.h"
#include "estimators/sad_classes.h"
#include "plot/display_look.h"
#include "plot/plot_geometry.h"
#include "tavo/message_log.h"

namespace tavo {

namespace {

// The curves of one display, drawn over the bars already in the plot.
void AddSadCurves(Plot& plot, const SadTables& t) {
  // Scaled so that all species present reach just below the frame's top.
  const double present = std::accumulate(t.counts.begin() + 1, t.counts.end(), 0.0);
  // Read after the bars were added, so that the curves are fitted to the current axis.
  const double y_max = plot.Model().yMax;
  const int height = plot.Model().Geometry().PlotHeight();
  // With yMax 20, 50 species present and a height of 398, the scale is 0.4 * 398 / 400 = 0.398, so
  // a cumulative count of 50 is drawn at 19.9. With no species present the scale is 0, which
  // avoids a division by zero.
  const double scale = present > 0 ? (y_max / present) * height / (height + 2.0) : 0.0;
  // Takes the vector by value, so the tables themselves stay unscaled.
  const auto scaled = [scale](std::vector<double> v) {
    for (double& x : v) x *= scale;
    return v;
  };
  std::vector<double> log_values;
  for (double v : t.values) log_values.push_back(LogToBase(v, t.base));
  plot.AddCurve(log_values, scaled(t.cumObs), "obs cdf", style::kStep, kDisplayLook.sadObservedCdf,
                true);
  plot.AddCurve(log_values, scaled(t.lnCum), "LN exp cdf", style::kMarkerCross | style::kStep,
                kDisplayLook.sadLognormal, true);
  plot.AddCurve(log_values, scaled(t.lsCum), "LS exp cdf", style::kMarkerOctagon | style::kLineNone,
                kDisplayLook.sadLogSeries, true);
}

// Per-class expectations at the class midpoints (log units), unscaled:
// point i lies over the middle of bar i - 1.
void AddClassCurves(Plot& plot, const std::vector<double>& log_edges, const SadTables& t) {
  // Log edges 0, 1 and 2 give the midpoints 0.5 and 1.5, one point fewer than there are edges.
  std::vector<double> mid;
  for (std::size_t i = 1; i < log_edges.size(); ++i)
    mid.push_back((log_edges[i] + log_edges[i - 1]) / 2);
  // Entry 0 is dropped from both tables, so neither may be empty.
  const std::vector<double> ln(t.lnClass.begin() + 1, t.lnClass.end());
  const std::vector<double> ls(t.lsClass.begin() + 1, t.lsClass.end());
  plot.AddCurve(mid, ln, "LN exp", style::kMarkerPlus, kDisplayLook.sadLognormal, true);
  plot.AddCurve(mid, ls, "LS exp", style::kMarkerPlus, kDisplayLook.sadLogSeries, true);
}

}  // namespace

void ShowSAD(Plot& plot, PlotKind& kind, const GraphingOptions& options, const SadTables& t,
             bool shuffled, const std::string& input_path) {
  // An overlay needs a plot that already shows this kind of display; otherwise the picture is
  // started afresh.
  if (!(options.Overlay && kind == kPlotSad))
    BeginPicture(plot, FormatString("Log(base %.2f) Abundance", t.base), "# Species");
  plot.SetPlotTitle(FormatString(shuffled ? "Species abundance distribution (last shuffle): %s"
                                          : "Species-abundance distribution: %s",
                                 TitleName(input_path).c_str()));
  plot.ShowLegendAt(LegendPlace(options, legend::kRight | legend::kMiddle));
  if (!options.DisplayLegend) plot.HideLegend();
  kind = kPlotSad;

  std::vector<double> log_edges = t.edges;
  for (std::size_t i = 1; i < log_edges.size(); ++i) log_edges[i] = LogToBase(t.edges[i], t.base);
  // There is one bar fewer than edges. The test for empty keeps the unsigned subtraction from
  // wrapping, and counts must hold at least this many entries.
  const std::size_t bars = t.edges.empty() ? 0 : t.edges.size() - 1;
  plot.AddBars(log_edges, std::vector<double>(t.counts.begin(), t.counts.begin() + bars), "obs pdf",
               0, kDisplayLook.sadBars, true);
  AddSadCurves(plot, t);
  AddClassCurves(plot, log_edges, t);
  plot.Redraw();
}

}  // namespace tavo
