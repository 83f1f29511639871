/*
 * Takes each plot command through a check on the session, a computation or stored results, and a
 * drawing on the target's plot. A check that fails leaves its lines in the log and the plot
 * untouched. PlotRunResults draws statistics already stored in the session, while the abundance
 * and Jaccard commands compute afresh on each call. Both abundance commands share one helper for
 * logging, writing and drawing, so they differ in their source data and the state they need.
 */
#include "app/graphing_commands.h"

#include <QFileInfo>
#include <QString>
#include <vector>

#include "plot/jaccard_display.h"
#include "plot/results_display.h"
#include "plot/sad_display.h"
#include "tavo/jaccard.h"

namespace tavo {

namespace {

ResultsSubject SubjectOf(const DataSet& data, const RunSettings& settings,
                         const std::string& run_tag, const std::string& shown_tag) {
  // A negative QdMax counts as 0 samples; cast as it stands, it would wrap to a huge std::size_t.
  return {data.QdMax > 0 ? static_cast<std::size_t>(data.QdMax) : 0,
          data.SobsTotal,
          data.InputPath,
          settings.CalcF3F5F6,
          settings.CalcMMFitted,
          run_tag,
          shown_tag};
}

std::string AbsolutePath(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

// The tables, written to sad_path (a file that cannot be written does not
// keep the plot from the screen), then drawn.
bool WriteAndShow(const SadOutcome& sad, bool shuffled, WindowState& session,
                  const PlotTarget& target, const std::string& sad_path) {
  // Logged before ok is tested, so that a refused computation still leaves its messages.
  AppendLines(session.log, sad.messages);
  if (!sad.ok) return false;
  // The file lands in the working directory: the log says where.
  if (WriteSadFile(sad.tables, sad_path, session.log))
    LogPrintf(session.log, "Wrote %s\n", AbsolutePath(sad_path).c_str());
  ShowSAD(target.plot, target.kind, target.options, sad.tables, shuffled, session.Data().InputPath);
  return true;
}

}  // namespace

void LogTablesWritten(const DiversityTables& tables, const std::string& name, MessageLog& log) {
  // For the name "out" in the folder /work this gives "/work/out_curves.csv, out_asymptotic.csv";
  // the coverage and samples files join the list when their tables are not empty.
  std::string files = AbsolutePath(name + "_curves.csv") + ", " + name + "_asymptotic.csv";
  if (!tables.coverage.empty()) files += ", " + name + "_coverage.csv";
  if (!tables.samples.empty()) files += ", " + name + "_samples.csv";
  LogPrintf(log, "Wrote %s\n", files.c_str());
}

void PlotRunResults(WindowState& session, const PlotTarget& target, const std::string& run_tag,
                    const std::string& shown_tag) {
  const ResultsSubject subject = SubjectOf(session.Data(), session.settings, run_tag, shown_tag);
  // No load state is checked here: the window's fileReported hook reaches this directly, while the
  // Run waits, and OnDisplayResults makes its own check first. On both paths this test keeps
  // tables that do not cover the data set's samples off the plot.
  if (!StatisticsCover(session.stats, subject.samples)) {
    LogPrintf(session.log, "Can't plot results.\n");
    LogPrintf(session.log, "The result tables hold no run of this data set.\n");
    return;
  }
  ShowResults(target.plot, target.kind, target.options, session.stats, subject);
  LogPrintf(session.log, "Done plotting/printing results of run on %s\n",
            session.Data().InputPath.c_str());
}

void OnDisplayResults(WindowState& session, const PlotTarget& target, const std::string& run_tag,
                      const std::string& shown_tag) {
  // States compare by their order in the enumeration, so kRun and whatever ranks above it pass.
  if (session.State() < LoadState::kRun) {
    LogPrintf(session.log, "Can't plot results.\n");
    return;
  }
  PlotRunResults(session, target, run_tag, shown_tag);
}

bool OnRawSad(WindowState& session, const PlotTarget& target, const std::string& sad_path) {
  if (session.State() < LoadState::kLoaded) {
    LogPrintf(session.log, "Can't plot Raw Species Abundance Distribution.\n");
    return false;
  }
  const double base = ParseLogBase(target.options.LogBase);
  return WriteAndShow(SpeciesAbundanceDistribution(session.Data(), base), false, session, target,
                      sad_path);
}

bool OnShuffledSad(WindowState& session, const PlotTarget& target, const std::string& sad_path) {
  if (session.State() < LoadState::kRun) {
    LogPrintf(session.log, "Can't plot Shuffled Species Abundance Distribution.\n");
    return false;
  }
  const double base = ParseLogBase(target.options.LogBase);
  return WriteAndShow(ShuffledAbundanceDistribution(session.lastShuffle, base), true, session,
                      target, sad_path);
}

bool OnJaccard(bool incidence, WindowState& session, const PlotTarget& target) {
  if (session.State() < LoadState::kLoaded) {
    session.log.Append(JaccardRefusalLine(incidence));
    return false;
  }
  const JaccardOutcome jaccard = JaccardSummary(
      session.Data(), incidence ? JaccardBasis::kIncidence : JaccardBasis::kAbundance);
  AppendLines(session.log, jaccard.messages);
  // Leaving here keeps the picture shown before, and target.kind with it.
  if (!jaccard.ok) return false;
  ShowJaccard(target.plot, target.kind, target.options, jaccard.classCounts, incidence,
              session.Data().InputPath);
  return true;
}

}  // namespace tavo
