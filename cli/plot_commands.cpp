#include "cli/plot_commands.h"

#include <CLI/CLI.hpp>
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

bool SaveIfAsked(const Plot& plot, const std::string& file, MessageLog& log) {
  return file.empty() || SavePlot(plot, file, log);
}

}  // namespace

void AddRunPlotOptions(CLI::App& run, RunPlotRequests& r) {
  run.add_option("--plot", r.plotFile,
                 "after the Run, save the results plot to FILE (.png or .pdf)")
      ->type_name("FILE");
  run.add_flag("--shuffled-sad", r.shuffledSad,
               "after the Run, show the species-abundance distribution of the last shuffle "
               "and write tavo_SAD.txt");
  run.add_option("--base", r.base, "log base of the species-abundance classes (default 2)")
      ->type_name("B");
  run.add_option("--sad-plot", r.sadPlotFile, "save the shuffled SAD plot to FILE (.png or .pdf)")
      ->type_name("FILE");
}

void AddPlotCommands(CLI::App& app, PlotCommand& c) {
  CLI::App* sad = app.add_subcommand(
      "sad", "Load INPUT, show its species-abundance distribution and write tavo_SAD.txt");
  sad->add_option("INPUT", c.input,
                  "matrix (.prn), vector (.vec) or community table (.csv, .tsv, .txt) file")
      ->required();
  sad->add_option("--base", c.base, "log base of the abundance classes (default 2)")
      ->type_name("B");
  sad->add_option("--plot", c.plotFile, "save the plot to FILE (.png or .pdf)")->type_name("FILE");
  sad->callback([&c] { c.command = "sad"; });

  CLI::App* jaccard = app.add_subcommand(
      "jaccard", "Load INPUT and print the 30 class counts of its pairwise Jaccard indices");
  jaccard->add_option("INPUT", c.input, "matrix (.prn) or community table file")->required();
  jaccard->add_option("--kind", c.kind, "incidence or abundance")
      ->required()
      ->check(CLI::IsMember({"incidence", "abundance"}));
  jaccard->add_option("--plot", c.plotFile, "save the histogram to FILE (.png or .pdf)")
      ->type_name("FILE");
  jaccard->callback([&c] { c.command = "jaccard"; });
}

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
  return shown && SaveIfAsked(plot, c.plotFile, session.log) ? kExitSuccess : kExitFailure;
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

int RunPlotCommand(const PlotCommand& c, const TableOptions& tableOptions, std::FILE* out) {
  OffscreenGui gui;
  Session session;
  session.log.SetListener(
      [out](std::size_t, const std::string& appended) { PrintLogText(out, appended); });
  if (!session.Load(c.input, tableOptions)) return kExitFailure;
  return c.command == "sad" ? RunSad(c, session) : RunJaccard(c, session, out);
}

}  // namespace tavo
