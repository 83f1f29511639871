#include "plot/jaccard_display.h"

#include "estimators/histogram_bins.h"
#include "plot/axis_scaling.h"

namespace tavo {

namespace {

bool CanCompute(bool incidence, LoadState load_state, MessageLog& log) {
  if (load_state >= LoadState::kLoaded) return true;
  LogPrintf(log, "Can't plot %s Jaccard Distribution.\nMust load input data first\n",
            JaccardKindLabel(incidence));
  return false;
}

}  // namespace

void ShowJaccard(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                 const JaccardMatrices& jm, bool incidence, const std::string& caption) {
  const std::vector<double> edges = MakeBinEdges(kJaccardClasses, 0.0, 1.0);
  const std::vector<double> counts = JaccardClassCounts(jm, incidence);
  if (!(options.Overlay && kind == kPlotJaccard)) {
    plot.ClearSeries();
    plot.HideLegend(false);
    plot.SetBackgroundColour({0, 0, 64}, false);
    plot.SetForegroundColour({192, 192, 255}, false);
    plot.SetPenColour({0, 0, 255}, false);
    plot.SetBarColour({0, 0, 120}, false);
    plot.SetBarStyle(kFilledBars, false);
    plot.FitRangesToData(edges, counts, kZeroY, false);
    // Just under 1, so the axis runs 0 to 1 in steps of 0.1 with one
    // decimal; 0 to 1.0 would round to steps of 0.2.
    plot.SetRanges(0.0, 0.999999, plot.Model().yMin, plot.Model().yMax, false);
    plot.AutoScale(true);
  }
  kind = kPlotJaccard;
  plot.SetPlotTitle(caption);
  plot.AddHistogram(edges, counts, incidence ? "incidence-based" : "abundance-based",
                    style::kKeepAxes);
}

bool OnJaccard(bool incidence, LoadState load_state, Plot& plot, PlotKind& kind,
               const GraphingOptions& options, const DataSet& g, MessageLog& log) {
  if (!CanCompute(incidence, load_state, log)) return false;
  JaccardMatrices jm;
  if (!JaccardOf(incidence, g, jm, log)) return false;
  plot.SetXAxisTitle(incidence ? "Incidence-based Jaccard Association Index"
                               : "Abundance-based Jaccard Association Index",
                     false);
  plot.SetYAxisTitle("# Pairwise Associations", false);
  const std::string caption =
      incidence ? FormatString("Pairwise incidence-based Jaccard indices: %s", g.InputPath.c_str())
                : FormatString("Pairwise abundance-based Jaccard indices: %s", g.InputPath.c_str());
  ShowJaccard(plot, kind, options, jm, incidence, caption);
  FreeJaccard(jm);
  return true;
}

}  // namespace tavo
