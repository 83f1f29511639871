#include "app/comparison_job.h"

#include <utility>

namespace tavo {

std::optional<WindowJob> ComparisonJob(const DataSet& data, const ComparePageValues& page,
                                       std::uint32_t seed, const std::string& out,
                                       const JobScreen& screen) {
  std::optional<CompareJob> taken = TakeCompareJob(data, page, seed, out, screen.log);
  if (!taken) return std::nullopt;
  if (page.metadataPath.empty())
    LogPrintf(screen.log, "Comparing the samples of %s...\n", data.InputPath.c_str());
  else
    LogPrintf(screen.log, "Comparing the groups of %s by %s...\n", data.InputPath.c_str(),
              page.groupColumn.c_str());
  // The bar counts the blocks of pairs, whose number the first of them
  // tells.
  WindowJob job{JobKind::kComparison, Progress{WorkUnit::kPairBlock, 0, 1}, {}};
  // The worker owns the job, a copy of the data set; the comparison writes
  // its files there. Its lines reach the log with its report
  // (ReportComparison), not as they are written.
  job.work = [taken = std::move(*taken), screen](const Observer& observer) -> WindowJob::Report {
    Observer quiet = observer;
    quiet.logged = {};
    CompareOutcome outcome = CompareOf(taken, quiet);
    return [outcome = std::move(outcome), page = taken.page, out = taken.out, screen,
            input = taken.data.InputPath] {
      if (outcome.status == CompareStatus::kStopped) {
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
