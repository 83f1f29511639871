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

ResultsSubject SubjectOf(const DataSet& data, const RunSettings& settings,
                         const std::string& run_tag, const std::string& shown_tag) {
  return {data.QdMax > 0 ? static_cast<std::size_t>(data.QdMax) : 0,
          data.SobsTotal,
          data.InputPath,
          settings.CalcF3F5F6,
          settings.CalcMMFitted,
          run_tag,
          shown_tag};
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
  ShowSAD(target.plot, target.kind, target.options, *t, shuffled, session.Data().InputPath);
  return true;
}

}  // namespace

void PlotRunResults(Session& session, const PlotTarget& target, const std::string& run_tag,
                    const std::string& shown_tag) {
  const ResultsSubject subject = SubjectOf(session.Data(), session.settings, run_tag, shown_tag);
  if (!StatisticsCover(session.stats, subject.samples)) {
    LogPrintf(session.log, "Can't plot results.\n");
    LogPrintf(session.log, "The result tables hold no run of this data set.\n");
    return;
  }
  ShowResults(target.plot, target.kind, target.options, session.stats, subject);
  LogPrintf(session.log, "Done plotting/printing results of run on %s\n",
            session.Data().InputPath.c_str());
}

void OnDisplayResults(Session& session, const PlotTarget& target, const std::string& run_tag,
                      const std::string& shown_tag) {
  if (session.State() < LoadState::kRun) {
    LogPrintf(session.log, "Can't plot results.\n");
    return;
  }
  PlotRunResults(session, target, run_tag, shown_tag);
}

bool OnRawSad(Session& session, const PlotTarget& target, const std::string& sad_path) {
  if (session.State() < LoadState::kLoaded) {
    LogPrintf(session.log, "Can't plot Raw Species Abundance Distribution.\n");
    return false;
  }
  return ComputeWriteAndShow("Raw ", false, session.Data().RelAbund, session.Data().TotalInds,
                             session, target, sad_path);
}

bool OnShuffledSad(Session& session, const PlotTarget& target, const std::string& sad_path) {
  if (session.State() < LoadState::kRun) {
    LogPrintf(session.log, "Can't plot Shuffled Species Abundance Distribution.\n");
    return false;
  }
  const ShuffledTable& last = session.lastShuffle;
  return ComputeWriteAndShow("Shuffled ", true, last.relAbund, last.totalInds, session, target,
                             sad_path);
}

bool OnJaccard(bool incidence, Session& session, const PlotTarget& target) {
  if (session.State() < LoadState::kLoaded) {
    LogPrintf(session.log, "Can't plot %s Jaccard Distribution.\n", JaccardKindLabel(incidence));
    return false;
  }
  std::vector<double> counts;
  if (!JaccardCountsOf(incidence, session.Data(), counts, session.log)) return false;
  ShowJaccard(target.plot, target.kind, target.options, counts, incidence,
              session.Data().InputPath);
  return true;
}

}  // namespace tavo
