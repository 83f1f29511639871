/*
 * Draws ready-made class counts of pairwise Jaccard indices as a bar histogram over 0 to 1, either
 * as a new picture or over the one already shown. The caller's plot kind carries the state between
 * calls: it decides whether an overlay is possible and is updated on each draw.
 */
#include "plot/jaccard_display.h"

#include "core/formatted_text.h"
#include "estimators/histogram_bins.h"
#include "plot/axis_scaling.h"
#include "plot/display_look.h"
#include "tavo/jaccard.h"
#include "tavo/message_log.h"

namespace tavo {

namespace {

// Axes 0..1 and zero to the highest class, in the histogram's colours.
void BeginHistogram(Plot& plot, const std::vector<double>& edges, const std::vector<double>& counts,
                    const std::string& x_title) {
  BeginPicture(plot, x_title, "# Pairwise Associations");
  plot.HideLegend();
  plot.SetPenColour(kDisplayLook.histogramPen);
  plot.SetBarColour(kDisplayLook.histogramBar);
  plot.SetBarStyle(kFilledBars);
  // Fitted for the sake of y: the next call reads the fitted y limits back from the model and
  // replaces only the x range, so this has to come first.
  plot.FitRangesToData(edges, counts, kZeroY);
  // Just under 1, so the axis runs 0 to 1 in steps of 0.1 with one
  // decimal; 0 to 1.0 would round to steps of 0.2.
  plot.SetRanges(0.0, 0.999999, plot.Model().yMin, plot.Model().yMax);
  plot.AutoScale();
}

}  // namespace

void ShowJaccard(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                 const std::vector<double>& counts, bool incidence, const std::string& input_path) {
  const std::vector<double> edges = MakeBinEdges(kJaccardClasses, 0.0, 1.0);
  const std::string x_title = incidence ? "Incidence-based Jaccard Association Index"
                                        : "Abundance-based Jaccard Association Index";
  // Overlaying needs a Jaccard picture already on the plot; after any other kind a new one is
  // begun even with the option on. This branch renames the axes but sets no ranges.
  if (options.Overlay && kind == kPlotJaccard) {
    plot.SetXAxisTitle(x_title);
    plot.SetYAxisTitle("# Pairwise Associations");
  } else {
    BeginHistogram(plot, edges, counts, x_title);
  }
  // Set only after the test above, which needs the kind of the previous picture.
  kind = kPlotJaccard;
  plot.SetPlotTitle(FormatString("Pairwise %s Jaccard indices: %s",
                                 incidence ? "incidence-based" : "abundance-based",
                                 TitleName(input_path).c_str()));
  plot.AddHistogram(edges, counts, incidence ? "incidence-based" : "abundance-based",
                    style::kKeepAxes);
  plot.Redraw();
}

}  // namespace tavo
