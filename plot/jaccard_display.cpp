#include "plot/jaccard_display.h"

#include <new>

#include "plot/axis_scaling.h"
#include "plot/histogram_bins.h"

namespace tavo {

namespace {

const char* KindLabel(bool incidence) { return incidence ? "Incidence-based" : "Abundance-based"; }

bool HasTable(const GlobalRecord& g) {
  if (g.IsVectorInput || g.QdMax <= 0 || g.Matrix.size() < static_cast<std::size_t>(g.QdMax))
    return false;
  for (std::int32_t q = 0; q < g.QdMax; ++q)
    if (g.Matrix[q].size() < static_cast<std::size_t>(g.SpMax)) return false;
  return true;
}

// Loaded, and loaded from a matrix file: a vector file has no table of
// samples by species to associate.
bool CanCompute(bool incidence, std::int32_t load_state, const GlobalRecord& g, MessageLog& log) {
  if (load_state < kLoaded) {
    LogPrintf(log, "Can't plot %s Jaccard Distribution.\nMust load input data first\n",
              KindLabel(incidence));
    return false;
  }
  if (!HasTable(g)) {
    LogPrintf(log, "Can't plot %s Jaccard Distribution.\n", KindLabel(incidence));
    LogPrintf(log, "A vector input file has no sample-by-species table.\n");
    return false;
  }
  return true;
}

// The matrices grow with the square of the species count.
bool Compute(bool incidence, const GlobalRecord& g, JaccardMatrices& jm, MessageLog& log) {
  try {
    AllocateJaccard(jm, g.QdMax, g.SpMax);
  } catch (const std::bad_alloc&) {
    FreeJaccard(jm);
    LogPrintf(log, "Can't plot %s Jaccard Distribution.\n", KindLabel(incidence));
    LogPrintf(log, "Not enough memory for %d x %d species pairs.\n", g.SpMax, g.SpMax);
    return false;
  }
  ComputeJaccard(jm, g.Matrix);
  return true;
}

}  // namespace

std::vector<double> JaccardClassCounts(const JaccardMatrices& jm, bool incidence) {
  return CountInBins(MakeBinEdges(kJaccardClasses, 0.0, 1.0), PairIndices(jm, incidence), true);
}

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

bool OnJaccard(bool incidence, std::int32_t load_state, Plot& plot, PlotKind& kind,
               const GraphingOptions& options, const GlobalRecord& g, MessageLog& log) {
  if (!CanCompute(incidence, load_state, g, log)) return false;
  JaccardMatrices jm;
  if (!Compute(incidence, g, jm, log)) return false;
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

bool JaccardCountsOf(bool incidence, const GlobalRecord& g, std::vector<double>& counts,
                     MessageLog& log) {
  if (!CanCompute(incidence, kLoaded, g, log)) return false;
  JaccardMatrices jm;
  if (!Compute(incidence, g, jm, log)) return false;
  counts = JaccardClassCounts(jm, incidence);
  return true;
}

}  // namespace tavo
