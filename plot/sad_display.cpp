#include "plot/sad_display.h"

#include <numeric>

#include "estimators/sad_classes.h"
#include "plot/plot_geometry.h"

namespace tavo {

namespace {

// The curves of one display, drawn over the bars already in the plot.
void AddSadCurves(Plot& plot, const SadTables& t) {
  // Scaled so that all species present reach just below the frame's top.
  const double present = std::accumulate(t.counts.begin() + 1, t.counts.end(), 0.0);
  const double y_max = plot.Model().yMax;
  const int height = plot.Model().Geometry().PlotHeight();
  const double scale = present > 0 ? (y_max / present) * height / (height + 2.0) : 0.0;
  const auto scaled = [scale](std::vector<double> v) {
    for (double& x : v) x *= scale;
    return v;
  };
  std::vector<double> log_values;
  for (double v : t.values) log_values.push_back(LogToBase(v, t.base));
  plot.AddCurve(log_values, scaled(t.cumObs), "obs cdf", style::kStep, {0, 0, 255}, true);
  plot.AddCurve(log_values, scaled(t.lnCum), "LN exp cdf", style::kMarkerCross | style::kStep,
                {255, 255, 255}, true);
  plot.AddCurve(log_values, scaled(t.lsCum), "LS exp cdf", style::kMarkerOctagon | style::kLineNone,
                {0, 255, 0}, true);
}

// Per-class expectations at the class midpoints (log units), unscaled:
// point i lies over the middle of bar i - 1.
void AddClassCurves(Plot& plot, const std::vector<double>& log_edges, const SadTables& t) {
  std::vector<double> mid;
  for (std::size_t i = 1; i < log_edges.size(); ++i)
    mid.push_back((log_edges[i] + log_edges[i - 1]) / 2);
  const std::vector<double> ln(t.lnClass.begin() + 1, t.lnClass.end());
  const std::vector<double> ls(t.lsClass.begin() + 1, t.lsClass.end());
  plot.AddCurve(mid, ln, "LN exp", style::kMarkerPlus, {255, 255, 255}, true);
  plot.AddCurve(mid, ls, "LS exp", style::kMarkerPlus, {0, 255, 0}, true);
}

}  // namespace

void ShowSAD(Plot& plot, PlotKind& kind, const GraphingOptions& options, const SadTables& t,
             const std::string& title) {
  if (!(options.Overlay && kind == kPlotSad)) {
    plot.ClearSeries();
    plot.SetXAxisTitle(FormatString("Log(base %.2f) Abundance", t.base), false);
    plot.SetYAxisTitle("# Species", false);
  }
  // Stored first, so every redraw below shows this title and no older one.
  plot.SetPlotTitle(title);
  plot.ShowLegendAt(LegendPlace(options, legend::kRight | legend::kMiddle));
  if (!options.DisplayLegend) plot.HideLegend(true);
  kind = kPlotSad;

  std::vector<double> log_edges = t.edges;
  for (std::size_t i = 1; i < log_edges.size(); ++i) log_edges[i] = LogToBase(t.edges[i], t.base);
  const std::size_t bars = t.edges.empty() ? 0 : t.edges.size() - 1;
  plot.AddBars(log_edges, std::vector<double>(t.counts.begin(), t.counts.begin() + bars), "obs pdf",
               0, {0, 0, 200}, true);
  AddSadCurves(plot, t);
  AddClassCurves(plot, log_edges, t);
}

namespace {

// The tables, written to sad_path, then drawn.
bool ComputeWriteAndShow(const char* which, Plot& plot, PlotKind& kind,
                         const GraphingOptions& options, const std::vector<double>& rel,
                         double total, const std::string& title, MessageLog& log,
                         const std::string& sad_path) {
  const std::optional<SadTables> t = SadOf(which, rel, ParseLogBase(options.LogBase), total, log);
  if (!t) return false;
  WriteSadFile(*t, sad_path, log);  // a missing file does not keep the plot from the screen
  ShowSAD(plot, kind, options, *t, title);
  return true;
}

}  // namespace

bool OnRawSAD(LoadState load_state, Plot& plot, PlotKind& kind, const GraphingOptions& options,
              const DataSet& g, MessageLog& log, const std::string& sad_path) {
  if (load_state < LoadState::kLoaded) {
    LogPrintf(log, "Can't plot Raw Species Abundance Distribution.\nMust load input data first\n");
    return false;
  }
  return ComputeWriteAndShow(
      "Raw ", plot, kind, options, g.RelAbund, g.TotalInds,
      FormatString("Species-abundance distribution: %s", g.InputPath.c_str()), log, sad_path);
}

bool OnShuffledSAD(LoadState load_state, Plot& plot, PlotKind& kind, const GraphingOptions& options,
                   const ShuffledTable& last, const DataSet& g, MessageLog& log,
                   const std::string& sad_path) {
  if (load_state < LoadState::kRun) {
    LogPrintf(log, "Can't plot Shuffled Species Abundance Distribution.\nMust do a run first\n");
    return false;
  }
  return ComputeWriteAndShow(
      "Shuffled ", plot, kind, options, last.relAbund, last.totalInds,
      FormatString("Species abundance distribution (last shuffle): %s", g.InputPath.c_str()), log,
      sad_path);
}

}  // namespace tavo
