/*
 * Draws the pictures with Qt on its off-screen platform and saves them to the file the job names.
 * The draw methods share one Qt application, which StartGui creates at the first picture and the
 * QtPictures object keeps until it is destroyed. Plots take one path: a fresh Canvas carries the
 * look, a Show function fills it from the results, and SavePlot's answer is returned. The
 * comparison picture goes through a HeatMap and SaveHeatMap instead.
 */
#include "cli/plot_commands.h"

#include <QGuiApplication>
#include <memory>

#include "cli/command_state.h"
#include "cli/exit_status.h"
#include "plot/diversity_display.h"
#include "plot/estimates_display.h"
#include "plot/graphing_options.h"
#include "plot/heat_map.h"
#include "plot/jaccard_display.h"
#include "plot/plot.h"
#include "plot/plot_export.h"
#include "plot/plot_kind.h"
#include "plot/results_display.h"
#include "plot/sad_display.h"

namespace tavo {

namespace {

// Qt's remark that it has no runtime directory concerns windows tavo-cli
// never opens; everything else Qt says still reaches stderr.
void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("QStandardPaths:"))) return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

// Fonts and images need an application object; tavo-cli never shows a
// window, so it draws on the off-screen platform.
class OffscreenGui {
 public:
  // The message handler goes in first, so that it also filters what Qt says while the application
  // is being constructed. An application that already exists is used as it is, and app_ then stays
  // null.
  OffscreenGui() {
    qInstallMessageHandler(QuietQtMessages);
    if (QGuiApplication::instance() == nullptr)
      app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

 private:
  // QGuiApplication takes argc by reference and needs it and argv for its whole life. These
  // members therefore stand before app_, which is destroyed first. The arrays are writable because
  // Qt may edit its arguments, and each has room for the closing null: "-platform" is 9 characters
  // in 10. argv_ points into this very object, so the object must stay where it was built.
  int argc_ = 3;
  char name_[9] = "tavo-cli";
  char option_[10] = "-platform";
  char platform_[10] = "offscreen";
  char* argv_[4] = {name_, option_, platform_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

// One picture: a plot of the main window's initial plot size, with the
// Graphing page's initial options and the look asked for.
struct Canvas {
  // The members are initialised before this body runs, so options keeps its defaults except for
  // the legend and the theme. The theme is set on both options and plot, because the Show
  // functions are given the two side by side.
  explicit Canvas(const PictureLook& look) {
    options.LegendOutside = look.legendOutside;
    options.Theme = look.light ? PlotTheme::kLight : PlotTheme::kClassic;
    plot.SetTheme(options.Theme);
    plot.Redraw();
  }
  Plot plot{kDefaultPlotWidth, kDefaultPlotHeight};
  PlotKind kind = kPlotNothing;
  GraphingOptions options;
};

// The values are matched to the fields of ResultsSubject by position, so their order must follow
// that type. A QdMax of zero or less gives 0 samples; cast directly, -1 would become the largest
// std::size_t.
ResultsSubject SubjectOf(const DataSet& data, const RunSettings& settings) {
  return {data.QdMax > 0 ? static_cast<std::size_t>(data.QdMax) : 0,
          data.SobsTotal,
          data.InputPath,
          settings.CalcF3F5F6,
          settings.CalcMMFitted,
          {},
          {}};
}

}  // namespace

// Wraps OffscreenGui, which cannot be named outside this file because it is in the unnamed
// namespace.
struct QtPictures::Gui {
  OffscreenGui gui;
};

QtPictures::QtPictures() = default;
// Defined after Gui because delete needs the complete type to run its destructor, which also ends
// the application it owns.
QtPictures::~QtPictures() { delete gui_; }

void QtPictures::StartGui() {
  // Later pictures find gui_ set and reuse the application; Qt allows only one at a time.
  if (gui_ == nullptr) gui_ = new Gui;
}

bool QtPictures::DrawRunResults(const RunPlotRequests& r, CommandState& session) {
  const ResultsSubject subject = SubjectOf(session.Data(), session.settings);
  // Checked before StartGui, so a refused plot starts no Qt application.
  if (!StatisticsCover(session.stats, subject.samples)) {
    LogPrintf(session.log, "Can't plot results.\n");
    LogPrintf(session.log, "The result tables hold no run of this data set.\n");
    return false;
  }
  StartGui();
  Canvas c(r.look);
  ShowResults(c.plot, c.kind, c.options, session.stats, subject);
  LogPrintf(session.log, "Done plotting/printing results of run on %s\n",
            session.Data().InputPath.c_str());
  return SavePlot(c.plot, r.plotFile, session.log);
}

bool QtPictures::DrawSad(const SadTables& tables, bool shuffled, const PictureLook& look,
                         const std::string& file, CommandState& session) {
  StartGui();
  Canvas c(look);
  ShowSAD(c.plot, c.kind, c.options, tables, shuffled, session.Data().InputPath);
  return SavePlot(c.plot, file, session.log);
}

bool QtPictures::DrawJaccard(const JaccardCommand& command, const std::vector<double>& counts,
                             CommandState& session) {
  StartGui();
  Canvas c(command.look);
  ShowJaccard(c.plot, c.kind, c.options, counts, command.incidence, session.Data().InputPath);
  return SavePlot(c.plot, command.plotFile, session.log);
}

// AnalysePooled calls this after FlagsFit has turned away the kinds samples and groups, which need
// --per-sample. That leaves size, coverage and completeness; a kind that does not parse is drawn
// by size.
bool QtPictures::DrawDiversity(const DiversityCommand& job, const DiversityResult& result,
                               CommandState& session) {
  StartGui();
  Canvas c(job.look);
  // The parser admits only the three kinds.
  const DiversityCurveKind curve =
      ParseDiversityCurveKind(job.plotKind).value_or(DiversityCurveKind::kSize);
  ShowDiversity(c.plot, c.kind, c.options, result, curve, session.Data().InputPath);
  return SavePlot(c.plot, job.plotFile, session.log);
}

// DrawAssemblages comes here for the kinds that draw curves, both for --per-sample and for
// --assemblage-by, so the assemblages in r may be groups of samples.
bool QtPictures::DrawSampleDiversity(const DiversityCommand& job, const PerSampleDiversity& r,
                                     int order, CommandState& session) {
  StartGui();
  Canvas c(job.look);
  const DiversityCurveKind curve =
      ParseDiversityCurveKind(job.plotKind).value_or(DiversityCurveKind::kSize);
  ShowSampleDiversity(c.plot, c.kind, c.options, r, curve, order, session.Data().InputPath);
  return SavePlot(c.plot, job.plotFile, session.log);
}

// groupOf holds the value for each row and job.groupBy the name of the column they come from. Both
// are empty without --group-by.
bool QtPictures::DrawSampleEstimates(const DiversityCommand& job, const PerSampleDiversity& r,
                                     const std::vector<std::string>& groupOf, int order,
                                     CommandState& session) {
  StartGui();
  Canvas c(job.look);
  // The command draws these only for the two kinds.
  const EstimatesKind shown = ParseEstimatesKind(job.plotKind).value_or(EstimatesKind::kSamples);
  ShowSampleEstimates(c.plot, c.kind, c.options, r, groupOf, job.groupBy, shown, order,
                      session.Data().InputPath);
  return SavePlot(c.plot, job.plotFile, session.log);
}

bool QtPictures::DrawCompare(const CompareCommand& job, const CompareOutcome& outcome,
                             Measure measure, CommandState& session) {
  StartGui();
  // Any other order text leaves the map unclustered. The same flag goes to HeatMapOf and the
  // title, so the two agree: an observed, clustered map is titled with the measure's name and ",
  // observed (clustered)".
  const bool clustered = job.plotOrder == "clustered";
  HeatMap map = HeatMapOf(outcome.result, measure, job.observed, clustered);
  map.title = std::string(MeasureName(measure)) + (job.observed ? ", observed" : ", estimated") +
              (clustered ? " (clustered)" : "");
  return SaveHeatMap(map, job.plotFile, session.log);
}

}  // namespace tavo
