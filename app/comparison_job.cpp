#include "app/comparison_job.h"

#include <utility>

namespace tavo {

std::optional<WindowJob> ComparisonJob(const DataSet& data, const ComparePageValues& page,
                                       std::uint32_t seed, const std::string& out,
                                       const JobScreen& screen) {
  std::optional<CompareJob> taken = TakeCompareJob(data, page, seed, screen.log);
  if (!taken) return std::nullopt;
  if (page.metadataPath.empty())
    LogPrintf(screen.log, "Comparing the samples of %s...\n", data.InputPath.c_str());
  else
    LogPrintf(screen.log, "Comparing the groups of %s by %s...\n", data.InputPath.c_str(),
              page.groupColumn.c_str());
  // The comparison is one unit of work: a stop is heard when it ends.
  WindowJob job{JobKind::kComparison, Progress{WorkUnit::kPairBlock, 0, 1}, {}};
  job.work = [taken = std::move(*taken), out, screen,
              input = data.InputPath](const Observer& observer) -> WindowJob::Report {
    CompareOutcome outcome = CompareOf(taken);
    observer.Progressed(WorkUnit::kPairBlock, 1, 1);
    const bool stopped = observer.StopRequested();
    return [outcome = std::move(outcome), page = taken.page, out, screen, input, stopped] {
      if (stopped) {
        LogPrintf(screen.log, "Stopped the comparison; no files written.\n");
        return;
      }
      if (!ReportComparison(outcome, out, screen.log)) return;
      ShowComparison(screen.plot, screen.kind, outcome, page);
      LogPrintf(screen.log, "Done comparing %s\n", input.c_str());
    };
  };
  return job;
}

}  // namespace tavo
