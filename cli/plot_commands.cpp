#include "cli/plot_commands.h"

#include <QGuiApplication>
#include <memory>
#include <vector>

#include "cli/batch_run.h"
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

// The log keeps the window's line breaks (CR LF); a terminal wants "\n".
void PrintLogText(std::FILE* out, const std::string& appended) {
  for (std::size_t i = 0; i < appended.size(); ++i) {
    const bool cr_of_crlf =
        appended[i] == '\r' && i + 1 < appended.size() && appended[i + 1] == '\n';
    if (!cr_of_crlf) std::fputc(appended[i], out);
  }
  std::fflush(out);
}

bool SaveIfAsked(const Plot& plot, const std::string& file, MessageLog& log) {
  return file.empty() || SavePlot(plot, file, log);
}

}  // namespace

bool DrawRunPlots(const RunPlotRequests& r, Session& session) {
  if (r.plotFile.empty() && !r.shuffledSad) return true;
  OffscreenGui gui;
  Plot plot(kDefaultPlotWidth, kDefaultPlotHeight);
  PlotKind kind = kPlotNothing;
  GraphingOptions options;
  options.LogBase = r.base;
  if (!r.plotFile.empty()) {
    ShowResults(plot, kind, options, session.stats, session.G, session.log);
    if (kind != kPlotResults || !SavePlot(plot, r.plotFile, session.log)) return false;
  }
  if (!r.shuffledSad) return true;
  return OnShuffledSAD(session.loadState, plot, kind, options, session.G, session.log) &&
         SaveIfAsked(plot, r.sadPlotFile, session.log);
}

namespace {

int RunSad(const PlotCommand& c, Session& session) {
  Plot plot(kDefaultPlotWidth, kDefaultPlotHeight);
  PlotKind kind = kPlotNothing;
  GraphingOptions options;
  options.LogBase = c.base;
  const bool shown = OnRawSAD(session.loadState, plot, kind, options, session.G, session.log);
  const bool saved = SaveIfAsked(plot, c.plotFile, session.log);
  return shown && saved && session.log.UnwrittenFiles().empty() ? kExitSuccess : kExitFailure;
}

int RunJaccard(const PlotCommand& c, Session& session, std::FILE* out) {
  const bool incidence = c.kind == "incidence";
  std::vector<double> counts;
  if (!JaccardCountsOf(incidence, session.G, counts, session.log)) return kExitFailure;
  if (!c.plotFile.empty()) {
    Plot plot(kDefaultPlotWidth, kDefaultPlotHeight);
    PlotKind kind = kPlotNothing;
    OnJaccard(incidence, session.loadState, plot, kind, GraphingOptions{}, session.G, session.log);
    if (!SavePlot(plot, c.plotFile, session.log)) return kExitFailure;
  }
  for (double n : counts) std::fprintf(out, "%.0f\n", n);
  return kExitSuccess;
}

}  // namespace

int RunPlotCommand(const PlotCommand& c, std::FILE* out) {
  OffscreenGui gui;
  Session session;
  session.log.SetListener(
      [out](std::size_t, const std::string& appended) { PrintLogText(out, appended); });
  if (!session.Load(c.input)) return kExitFailure;
  return c.command == "sad" ? RunSad(c, session) : RunJaccard(c, session, out);
}

}  // namespace tavo
