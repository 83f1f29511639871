/*
 * Turns the statistics of one Run into named, styled series in a Plot. ShowResults decides whether
 * to start a new picture or overlay the one shown, sets title and legend, picks the line style of
 * this Run, and then lets a short-lived ResultCurves add the curves. The estimator and fit curves
 * come from constant tables that tie a label to a record member, a colour and an option box. The
 * tag and line style are applied in one function that the curves pass through, while the plot
 * kind, held by the caller, carries the state from one display to the next.
 */
#include "plot/results_display.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/formatted_text.h"
#include "plot/display_look.h"
#include "tavo/message_log.h"
#include "tavo/run.h"

namespace tavo {

namespace {

// These line bits are not the solid ones, so Add leaves them alone and a dotted curve stays dotted
// in an overlaid Run.
constexpr SeriesStyle kDotted = style::kLineDot;

// One estimator curve: its label, its slot in the record, colour, style and
// the page box that shows it.
template <class Record>
struct CurveRow {
  const char* label;
  // A pointer to member lets one loop read any column of the record, as in
  // stats_.Fit[q].*row.slot.
  double Record::*slot;
  Colour colour;
  // Zero means a solid line, which Add may replace with the style of the Run.
  SeriesStyle style;
  // Passed on only as the visibility of the curve; the series is added either way.
  bool GraphingOptions::*box;
};

// The order of the rows is the order in which the series are added.
constexpr CurveRow<EstimateRecord> kEstimateRows[] = {
    {"FA", &EstimateRecord::FAlpha, kDisplayLook.fisherAlpha, kDotted,
     &GraphingOptions::FisherAlpha},
    {"Jack1", &EstimateRecord::Jack1, kDisplayLook.jack1, 0, &GraphingOptions::Jack1},
    {"Jack2", &EstimateRecord::Jack2, kDisplayLook.jack2, 0, &GraphingOptions::Jack2},
    {"BO", &EstimateRecord::BO, kDisplayLook.bo, 0, &GraphingOptions::BO},
    {"Chao1", &EstimateRecord::Chao1, kDisplayLook.chao1, 0, &GraphingOptions::Chao1},
    {"Chao2", &EstimateRecord::Chao2, kDisplayLook.chao2, 0, &GraphingOptions::Chao2},
    {"ACE", &EstimateRecord::ACE, kDisplayLook.ace, 0, &GraphingOptions::ACE},
    {"ICE", &EstimateRecord::ICE, kDisplayLook.ice, 0, &GraphingOptions::ICE},
    {"Boot", &EstimateRecord::Boot, kDisplayLook.boot, 0, &GraphingOptions::Bootstrap},
    {"LN", &EstimateRecord::LN, kDisplayLook.lognormal, 0, &GraphingOptions::Lognormal},
};

// The saturation fits, labelled "<OFF>" when they were not computed.
constexpr CurveRow<FitRecord> kSaturationRows[] = {
    {"F3m", &FitRecord::F3m_P, kDisplayLook.f3, 0, &GraphingOptions::F3},
    {"F5m", &FitRecord::F5m_P, kDisplayLook.f5, 0, &GraphingOptions::F5},
    {"F6m", &FitRecord::F6m_P, kDisplayLook.f6, 0, &GraphingOptions::F6},
};

// Michaelis-Menten never moves the axes: its early points can run far out.
constexpr CurveRow<FitRecord> kMMRow = {"MMm", &FitRecord::MMm, kDisplayLook.michaelisMenten,
                                        style::kKeepAxes, &GraphingOptions::MichMenten};
constexpr CurveRow<FitRecord> kMMFittedRow = {
    "MMFm", &FitRecord::MMFm, kDisplayLook.michaelisMentenFitted, 0, &GraphingOptions::MMFitted};

constexpr int kClassCurves = 5;  // Freq1..5 and Ubiq1..5

// Overlaid Runs share their colours (in the classic theme), so the solid
// curves of each Run take the next of these line styles.
constexpr SeriesStyle kOverlayStyles[] = {style::kLineSolid, style::kLineDash, style::kLineDashDot,
                                          style::kLineDashDotDot};

// Without a tab, find returns npos and min turns it into the length, so the result is a valid
// insert position either way: 4 for "Sobs\t12.50" and 4 for "Sobs".
std::size_t TagEnd(const std::string& name) { return std::min(name.find('\t'), name.size()); }

// Looks for the tag only before the tab. In "Sobs (r1)\t12.50" the " (" is at 4 and the tab at 9,
// so the name is tagged; without " (" find gives npos, which is never below TagEnd.
bool Tagged(const std::string& name) { return name.find(" (") < TagEnd(name); }

// The Runs the picture holds, by their Sobs rows.
int RunsShown(const PlotModel& m) {
  // The character after "Sobs" must be a tab (untagged) or a space (tagged), so a longer label
  // with the same start is not counted. The size test comes first to keep name[4] in range.
  return static_cast<int>(std::count_if(m.series.begin(), m.series.end(), [](const PlotSeries& s) {
    return s.name.rfind("Sobs", 0) == 0 && s.name.size() > 4 &&
           (s.name[4] == '\t' || s.name[4] == ' ');
  }));
}

// Must run before the curves of the new Run are added, while an untagged series can still only
// belong to the Run already shown. With the tag "r1", "Jack1\t30.25" becomes "Jack1 (r1)\t30.25";
// names already tagged keep their tag.
void TagUntagged(Plot& plot, const std::string& tag) {
  if (tag.empty()) return;
  for (std::size_t i = 0; i < plot.Model().series.size(); ++i) {
    std::string name = plot.Model().series[i].name;
    if (Tagged(name)) continue;
    name.insert(TagEnd(name), " (" + tag + ")");
    plot.RenameSeries(i, name);
  }
}

// The curves of one results display: q = 0 .. n - 1 is q + 1 samples pooled.
class ResultCurves {
 public:
  // Keeps references to the plot, options, statistics and subject, so these must outlive the
  // object. At least one sample is needed, because the final values are read at n_ - 1.
  ResultCurves(Plot& plot, const GraphingOptions& options, const RunStatistics& stats,
               const ResultsSubject& subject, std::string tag, SeriesStyle solid)
      : plot_(plot),
        options_(options),
        stats_(stats),
        subject_(subject),
        n_(subject.samples),
        tag_(std::move(tag)),
        solid_(solid) {
    for (std::size_t q = 0; q < n_; ++q) pooled_.push_back(static_cast<double>(q + 1));
  }

  void AddAll() {
    AddCounts();
    for (const auto& row : kEstimateRows) AddEstimate(row);
    for (const auto& row : kSaturationRows)
      AddFit(row, subject_.saturationFits ? FormatString("%s\t%.2f", row.label, Last(row))
                                          : FormatString("%s\t<OFF>", row.label));
    // This curve gets its value in the legend unconditionally. The fitted variant below is left
    // out altogether when it was not computed, rather than listed as "<OFF>".
    AddFit(kMMRow, FormatString("MMm\t%.2f", Last(kMMRow)));
    if (subject_.mmFitted) AddFit(kMMFittedRow, FormatString("MMFm\t%.2f", Last(kMMFittedRow)));
  }

 private:
  // Every curve goes through here: the tag goes between label and value.
  void Add(const std::vector<double>& x, const std::vector<double>& y, std::string name,
           SeriesStyle style, const Colour& colour, bool visible) {
    if (!tag_.empty()) name.insert(TagEnd(name), " (" + tag_ + ")");
    // The OR works only because kLineSolid is zero: 0 | 0x300 gives a dashed line, while 0x400 |
    // 0x300 would give 0x700, which names no style. Other bits such as kKeepAxes survive.
    if ((style & style::kLineMask) == style::kLineSolid) style |= solid_;
    plot_.AddCurve(x, y, name, style, colour, visible);
  }

  const CountRecord& LastCounts() const { return stats_.CountMean[n_ - 1]; }
  double Last(const CurveRow<FitRecord>& row) const { return stats_.Fit[n_ - 1].*row.slot; }

  template <class Get>
  std::vector<double> CountCurve(Get get) const {
    std::vector<double> y;
    for (std::size_t q = 0; q < n_; ++q) y.push_back(get(stats_.CountMean[q]));
    return y;
  }

  void AddCounts() {
    Add(pooled_, CountCurve([](const CountRecord& c) { return c.Sobs; }),
        FormatString("Sobs\t%.2f", LastCounts().Sobs), 0, kDisplayLook.sobs, options_.Sobs);
    const double zeta = subject_.sobsTotal;
    // Two points are enough for a level line across the picture, from x = 0 to x = n_.
    Add({0.0, static_cast<double>(n_)}, {zeta, zeta}, FormatString("zeta\t%d", subject_.sobsTotal),
        0, kDisplayLook.zeta, options_.OrigSobs);
    Add(pooled_, CountCurve([](const CountRecord& c) { return c.Inds; }),
        FormatString("Inds\t%.0f", LastCounts().Inds), 0, kDisplayLook.inds, options_.Inds);
    // Unlike the estimators, the class curves are not added at all when their box is off, so they
    // are then missing from the legend too.
    if (options_.Frequency) AddClassCurves("Freq", &CountRecord::Freq, false);
    if (options_.Ubiquity) AddClassCurves("Ubiq", &CountRecord::Ubiq, true);
  }

  // Classes 1 to 5, never beyond the last class the records hold; red shades
  // for abundance classes, grey shades for incidence classes.
  void AddClassCurves(const char* label, std::pmr::vector<double> CountRecord::*classes,
                      bool incidence) {
    // Index 0 is skipped, so a vector of 4 entries gives classes 1 to 3. The size is made an int
    // before the subtraction, so an empty vector gives -1 and no curves instead of wrapping round.
    const int last =
        std::min<int>(kClassCurves, static_cast<int>((LastCounts().*classes).size()) - 1);
    for (int k = 1; k <= last; ++k) {
      const Colour colour = ClassCurveColour(k, incidence);
      Add(pooled_, CountCurve([&](const CountRecord& c) {
            // A record may hold fewer classes than the last one; a class it lacks counts as 0.
            return k < static_cast<int>((c.*classes).size()) ? (c.*classes)[k] : 0.0;
          }),
          FormatString("%s%d\t%.0f", label, k, (LastCounts().*classes)[k]), kDotted, colour, true);
    }
  }

  void AddEstimate(const CurveRow<EstimateRecord>& row) {
    std::vector<double> y;
    for (std::size_t q = 0; q < n_; ++q) y.push_back(stats_.Mean[q].*row.slot);
    Add(pooled_, y, FormatString("%s\t%.2f", row.label, stats_.Mean[n_ - 1].*row.slot), row.style,
        row.colour, options_.*row.box);
  }

  // Fits to the mean curve start at two samples pooled.
  void AddFit(const CurveRow<FitRecord>& row, const std::string& name) {
    std::vector<double> x, y;
    // Index 1 stands for two samples pooled. With a single sample x and y stay empty, yet Add is
    // still called with the name.
    for (std::size_t q = 1; q < n_; ++q) {
      x.push_back(pooled_[q]);
      y.push_back(stats_.Fit[q].*row.slot);
    }
    Add(x, y, name, row.style, row.colour, options_.*row.box);
  }

  Plot& plot_;
  const GraphingOptions& options_;
  const RunStatistics& stats_;
  const ResultsSubject& subject_;
  std::size_t n_;
  std::string tag_;
  SeriesStyle solid_;
  std::vector<double> pooled_;
};

}  // namespace

void ShowResults(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                 const RunStatistics& stats, const ResultsSubject& subject) {
  const std::size_t n = subject.samples;
  // Leaves before anything is touched, so plot and kind keep the previous display.
  if (!StatisticsCover(stats, n)) return;
  // Reads kind before it is set below: overlaying needs both the box and a plot that already shows
  // results.
  const bool overlaid = options.Overlay && kind == kPlotResults;
  if (overlaid) TagUntagged(plot, subject.shownRunTag);
  if (!overlaid) {
    BeginPicture(plot, "number of quadrats pooled", "# Species");
    plot.SetWholeNumberX(true);
    // For 10 samples and 40 species the starting ranges are 0 to 10 and 0 to 60. An overlaid Run
    // skips this block and keeps the picture's settings.
    plot.SetRanges(0, n <= 2 ? 1.9 : static_cast<double>(n), 0, 1.5 * subject.sobsTotal);
    plot.AutoScale();
  }
  plot.SetPlotTitle(FormatString("Estimation Results: %s", TitleName(subject.inputPath).c_str()));
  // The place is given even when the legend is hidden right after; ShowLegendAsChosen later shows
  // it without naming one.
  plot.ShowLegendAt(LegendPlace(options, legend::kRight | legend::kBottom));
  if (!options.DisplayLegend) plot.HideLegend();
  kind = kPlotResults;
  // A Run drawn again (an estimator box checked) replaces its own series
  // and keeps its style; a new one takes the next.
  const std::string tag = options.Overlay ? subject.runFile : std::string();
  int runs = overlaid ? RunsShown(plot.Model()) : 0;
  for (const PlotSeries& s : plot.Model().series)
    if (!tag.empty() && s.name.rfind("Sobs (" + tag + ")", 0) == 0) runs = std::max(0, runs - 1);
  // With one other Run shown the index is 1, a dashed line; with four it wraps to 0, solid again.
  const SeriesStyle solid =
      kOverlayStyles[static_cast<std::size_t>(runs) % std::size(kOverlayStyles)];
  // The temporary lives until the end of this statement, so the references it holds stay valid
  // throughout AddAll.
  ResultCurves(plot, options, stats, subject, tag, solid).AddAll();
  plot.Redraw();
}

// Changes neither the series nor the plot kind, so nothing has to be computed again.
void ShowLegendAsChosen(Plot& plot, const GraphingOptions& options) {
  if (options.DisplayLegend)
    plot.ShowLegend();
  else
    plot.HideLegend();
  plot.Redraw();
}

}  // namespace tavo
