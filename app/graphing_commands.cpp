#include "app/graphing_commands.h"

#include <optional>
#include <vector>

#include "estimators/jaccard.h"
#include "plot/jaccard_display.h"
#include "plot/results_display.h"
#include "plot/sad_display.h"
#include "runs/result_tables.h"

namespace tavo {

namespace {

ResultsSubject SubjectOf(const GlobalRecord& g, const std::string& run_file) {
  return {g.QdMax > 0 ? static_cast<std::size_t>(g.QdMax) : 0,
          g.SobsTotal,
          g.InputPath,
          g.CalcF3F5F6,
          g.CalcMMFitted,
          run_file};
}

// The tables, written to sad_path (a file that cannot be written does not
// keep the plot from the screen), then drawn.
bool ComputeWriteAndShow(const char* which, bool shuffled, const std::vector<double>& rel,
                         double total, Session& session, const PlotTarget& target,
                         const std::string& sad_path) {
  const std::optional<SadTables> t =
      SadOf(which, rel, ParseLogBase(target.options.LogBase), total, session.log);
  if (!t) return false;
  WriteSadFile(*t, sad_path, session.log);
  ShowSAD(target.plot, target.kind, target.options, *t, shuffled, session.G.InputPath);
  return true;
}

}  // namespace

void PlotRunResults(Session& session, const PlotTarget& target, const std::string& run_file) {
  const ResultsSubject subject = SubjectOf(session.G, run_file);
  if (!StatisticsCover(session.stats, subject.samples)) {
    LogPrintf(session.log, "Can't plot results.\n");
    LogPrintf(session.log, "The result tables hold no run of this data set.\n");
    return;
  }
  ShowResults(target.plot, target.kind, target.options, session.stats, subject);
  LogPrintf(session.log, "Done plotting/printing results of run on %s\n\n",
            session.G.InputPath.c_str());
}

void OnDisplayResults(Session& session, const PlotTarget& target, const std::string& run_file) {
  if (session.loadState < kRun) {
    LogPrintf(session.log, "Can't plot results.\nMust do a run first.\n");
    return;
  }
  PlotRunResults(session, target, run_file);
}

bool OnRawSad(Session& session, const PlotTarget& target, const std::string& sad_path) {
  if (session.loadState < kLoaded) {
    LogPrintf(session.log,
              "Can't plot Raw Species Abundance Distribution.\nMust load input data first\n");
    return false;
  }
  return ComputeWriteAndShow("Raw ", false, session.G.RelAbund, session.G.TotalInds, session,
                             target, sad_path);
}

bool OnShuffledSad(Session& session, const PlotTarget& target, const std::string& sad_path) {
  if (session.loadState < kRun) {
    LogPrintf(session.log,
              "Can't plot Shuffled Species Abundance Distribution.\nMust do a run first\n");
    return false;
  }
  const ShuffledTable& last = session.lastShuffle;
  return ComputeWriteAndShow("Shuffled ", true, last.relAbund, last.totalInds, session, target,
                             sad_path);
}

bool OnJaccard(bool incidence, Session& session, const PlotTarget& target) {
  if (session.loadState < kLoaded) {
    LogPrintf(session.log, "Can't plot %s Jaccard Distribution.\nMust load input data first\n",
              JaccardKindLabel(incidence));
    return false;
  }
  std::vector<double> counts;
  if (!JaccardCountsOf(incidence, session.G, counts, session.log)) return false;
  ShowJaccard(target.plot, target.kind, target.options, counts, incidence, session.G.InputPath);
  return true;
}

}  // namespace tavo
