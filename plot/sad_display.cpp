#include "plot/sad_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "estimators/log_series.h"
#include "estimators/lognormal.h"
#include "estimators/sad_classes.h"
#include "plot/plot_geometry.h"

namespace tavo {

SadTables ComputeSad(const std::vector<double>& rel, double base, double total) {
  SadTables t;
  t.base = base;
  std::vector<double> abundance;
  for (double r : rel) abundance.push_back(total * r);

  LogBinning bins = LogBins(abundance, base);
  t.edges = std::move(bins.edges);
  t.counts = std::move(bins.counts);

  const LognormalResult ln = LognormalFit(abundance);
  t.lnClass = Differences(LognormalCumulative(ln.S_LN, ln.log2Mean, ln.log2Variance, t.edges));

  std::vector<double> sorted = abundance;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t m = DistinctCumulative(sorted, t.cumObs);
  t.values.assign(sorted.begin(), sorted.begin() + m);
  t.cumObs.resize(m);
  t.lnCum = LognormalCumulative(ln.S_LN, ln.log2Mean, ln.log2Variance, t.values);

  // The lognormal's parameters in log-base units instead of octaves.
  const double r = std::log10(base) / std::log10(2.0);
  t.mean = ln.log2Mean / r;
  t.variance = ln.log2Variance / (r * r);

  const LogSeriesParameters ls = LogSeriesFit(abundance);
  t.lsClass = Differences(LogSeriesCumulative(ls.alpha, ls.x, t.edges));
  t.lsCum = LogSeriesCumulative(ls.alpha, ls.x, t.values);
  return t;
}

std::string FormatSadFile(const SadTables& t) {
  std::string text = FormatString("log base:    %f\n", t.base);
  text += FormatString("LN log mean: %f\n", t.mean);
  text += FormatString("LN log stdev:%f\n", std::sqrt(t.variance));
  text += "abund\tc_obs\tc_expLN\tc_expLS\trbins\tf_obs\tf_expLN\tf_expLS\n";
  const std::size_t m = t.values.size(), n_edges = t.edges.size();
  for (std::size_t i = 0; i < m || i < n_edges; ++i) {
    text += i < m ? FormatString("%.2f\t%.2f\t%.2f\t%.2f\t", t.values[i], t.cumObs[i], t.lnCum[i],
                                 t.lsCum[i])
                  : "\t\t\t\t";
    text += i < n_edges ? FormatString("%.2f\t%.2f\t%.2f\t%.2f\n", t.edges[i], t.counts[i],
                                       t.lnClass[i], t.lsClass[i])
                        : "\n";
  }
  return text;
}

double ParseLogBase(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

namespace {

bool WriteSadFile(const std::string& text, const std::string& path, MessageLog& log) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  bool ok = file != nullptr && std::fputs(text.c_str(), file) >= 0;
  if (file != nullptr && std::fclose(file) != 0) ok = false;
  if (!ok) LogPrintf(log, "Error opening file '%s' for writing.\n", path.c_str());
  return ok;
}

double LogBase(double value, double base) { return std::log10(value) / std::log10(base); }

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
  for (double v : t.values) log_values.push_back(LogBase(v, t.base));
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

// A base barely above 1 would make millions of classes (and bars).
constexpr double kMaxSadClasses = 10000;

// Logarithms to a base of 1 or less, or to no number, mean nothing.
bool CheckSadInput(const char* which, const std::vector<double>& rel, double base, double total,
                   MessageLog& log) {
  if (!(std::isfinite(base) && base > 1.0)) {
    LogPrintf(log, "Can't plot %sSpecies Abundance Distribution.\n", which);
    LogPrintf(log, "Log base must be a number greater than 1.\n");
    return false;
  }
  double highest = 0.0, lowest = 0.0;
  for (double r : rel) {
    const double a = total * r;
    if (!(a > 0.0)) continue;
    highest = std::max(highest, a);
    lowest = lowest == 0.0 ? a : std::min(lowest, a);
  }
  if (highest == 0.0) return true;
  const double classes = LogBase(highest, base) - std::min(0.0, LogBase(lowest, base)) + 3;
  if (classes <= kMaxSadClasses) return true;
  LogPrintf(log, "Can't plot %sSpecies Abundance Distribution.\n", which);
  LogPrintf(log, "Log base %.10g makes more than %.0f abundance classes.\n", base, kMaxSadClasses);
  return false;
}

}  // namespace

bool ShowSAD(Plot& plot, PlotKind& kind, const GraphingOptions& options,
             const std::vector<double>& rel, double base, double total, const std::string& title,
             MessageLog& log, const std::string& sad_path) {
  if (!CheckSadInput("", rel, base, total, log)) return false;
  if (!(options.Overlay && kind == kPlotSad)) {
    plot.ClearSeries();
    plot.SetXAxisTitle(FormatString("Log(base %.2f) Abundance", base), false);
    plot.SetYAxisTitle("# Species", false);
  }
  // Stored first, so every redraw below shows this title and no older one.
  plot.SetPlotTitle(title);
  plot.ShowLegendAt(LegendPlace(options, legend::kRight | legend::kMiddle));
  if (!options.DisplayLegend) plot.HideLegend(true);
  kind = kPlotSad;

  const SadTables t = ComputeSad(rel, base, total);
  WriteSadFile(FormatSadFile(t), sad_path, log);

  std::vector<double> log_edges = t.edges;
  for (std::size_t i = 1; i < log_edges.size(); ++i) log_edges[i] = LogBase(t.edges[i], base);
  const std::size_t bars = t.edges.empty() ? 0 : t.edges.size() - 1;
  plot.AddBars(log_edges, std::vector<double>(t.counts.begin(), t.counts.begin() + bars), "obs pdf",
               0, {0, 0, 200}, true);
  AddSadCurves(plot, t);
  AddClassCurves(plot, log_edges, t);
  return true;
}

bool OnRawSAD(std::int32_t load_state, Plot& plot, PlotKind& kind, const GraphingOptions& options,
              const GlobalRecord& g, MessageLog& log, const std::string& sad_path) {
  if (load_state < kLoaded) {
    LogPrintf(log, "Can't plot Raw Species Abundance Distribution.\nMust load input data first\n");
    return false;
  }
  if (!CheckSadInput("Raw ", g.RelAbund, ParseLogBase(options.LogBase), g.TotalInds, log))
    return false;
  return ShowSAD(plot, kind, options, g.RelAbund, ParseLogBase(options.LogBase), g.TotalInds,
                 FormatString("Species-abundance distribution: %s", g.InputPath.c_str()), log,
                 sad_path);
}

bool OnShuffledSAD(std::int32_t load_state, Plot& plot, PlotKind& kind,
                   const GraphingOptions& options, const GlobalRecord& g, MessageLog& log,
                   const std::string& sad_path) {
  if (load_state < kRun) {
    LogPrintf(log, "Can't plot Shuffled Species Abundance Distribution.\nMust do a run first\n");
    return false;
  }
  if (!CheckSadInput("Shuffled ", g.ShufRelAbund, ParseLogBase(options.LogBase), g.ShufTotalInds,
                     log))
    return false;
  return ShowSAD(
      plot, kind, options, g.ShufRelAbund, ParseLogBase(options.LogBase), g.ShufTotalInds,
      FormatString("Species abundance distribution (last shuffle): %s", g.InputPath.c_str()), log,
      sad_path);
}

}  // namespace tavo
