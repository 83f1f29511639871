#include "cli/plot_commands.h"

#include <QGuiApplication>
#include <memory>

#include "cli/exit_status.h"
#include "plot/diversity_display.h"
#include "plot/graphing_options.h"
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
  OffscreenGui() {
    qInstallMessageHandler(QuietQtMessages);
    if (QGuiApplication::instance() == nullptr)
      app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

 private:
  int argc_ = 3;
  char name_[9] = "tavo-cli";
  char option_[10] = "-platform";
  char platform_[10] = "offscreen";
  char* argv_[4] = {name_, option_, platform_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

// One picture: a plot of the main window's initial plot size, with the
// Graphing page's initial options, the log base and the look asked for.
struct Canvas {
  Canvas(const std::string& base, const PictureLook& look) {
    options.LogBase = base;
    options.LegendOutside = look.legendOutside;
    options.Theme = look.light ? PlotTheme::kLight : PlotTheme::kClassic;
    plot.SetTheme(options.Theme);
  }
  Plot plot{kDefaultPlotWidth, kDefaultPlotHeight};
  PlotKind kind = kPlotNothing;
  GraphingOptions options;
};

bool SaveIfAsked(const Plot& plot, const std::string& file, MessageLog& log) {
  return file.empty() || SavePlot(plot, file, log);
}

}  // namespace

struct QtPictures::Gui {
  OffscreenGui gui;
};

QtPictures::QtPictures() = default;
QtPictures::~QtPictures() { delete gui_; }

void QtPictures::StartGui() {
  if (gui_ == nullptr) gui_ = new Gui;
}

bool QtPictures::DrawRunPlots(const RunPlotRequests& r, Session& session) {
  if (r.plotFile.empty() && !r.shuffledSad) return true;
  StartGui();
  Canvas c(r.base, r.look);
  if (!r.plotFile.empty()) {
    ShowResults(c.plot, c.kind, c.options, session.stats, session.Data(), session.settings,
                session.log);
    if (c.kind != kPlotResults || !SavePlot(c.plot, r.plotFile, session.log)) return false;
  }
  if (!r.shuffledSad) return true;
  return OnShuffledSAD(session.State(), c.plot, c.kind, c.options, session.lastShuffle, session.Data(),
                       session.log) &&
         SaveIfAsked(c.plot, r.sadPlotFile, session.log);
}

bool QtPictures::DrawRawSad(const SadCommand& command, Session& session) {
  StartGui();
  Canvas c(command.base, command.look);
  return OnRawSAD(session.State(), c.plot, c.kind, c.options, session.Data(), session.log) &&
         SaveIfAsked(c.plot, command.plotFile, session.log);
}

bool QtPictures::DrawJaccard(const JaccardCommand& command, Session& session) {
  StartGui();
  Canvas c("2", command.look);
  OnJaccard(command.incidence, session.State(), c.plot, c.kind, c.options, session.Data(),
            session.log);
  return SavePlot(c.plot, command.plotFile, session.log);
}

bool QtPictures::DrawDiversity(const DiversityCommand& job, const DiversityResult& result,
                               Session& session) {
  StartGui();
  Canvas c("2", job.look);
  // The parser admits only the three kinds.
  const DiversityCurveKind curve =
      ParseDiversityCurveKind(job.plotKind).value_or(DiversityCurveKind::kSize);
  ShowDiversity(c.plot, c.kind, c.options, result, curve, session.Data().InputPath);
  return SavePlot(c.plot, job.plotFile, session.log);
}

bool QtPictures::DrawSampleDiversity(const DiversityCommand& job, const PerSampleDiversity& r,
                                     int order, Session& session) {
  StartGui();
  Canvas c("2", job.look);
  const DiversityCurveKind curve =
      ParseDiversityCurveKind(job.plotKind).value_or(DiversityCurveKind::kSize);
  ShowSampleDiversity(c.plot, c.kind, c.options, r, curve, order, session.Data().InputPath);
  return SavePlot(c.plot, job.plotFile, session.log);
}

}  // namespace tavo
