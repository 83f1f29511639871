/*
 * Carries a comparison from the page's choices to the plot. The choices and the seed become a job,
 * grouped by metadata if a file is named; the job is run with files named from its output base;
 * the outcome is logged and its estimates are drawn as a heat map. Running uses no page controls,
 * only the job and an observer.
 */
#include "app/compare_entry.h"

#include <QFileInfo>
#include <QString>

#include "tavo/metadata.h"

namespace tavo {
namespace {

// The files land in the working directory: the log says where.
std::string AbsolutePath(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

}  // namespace

std::optional<CompareJob> TakeCompareJob(const DataSet& data, const ComparePageValues& page,
                                         std::uint32_t seed, const std::string& out,
                                         MessageLog& log) {
  CompareJob job{data, {}, page, out};
  job.options.data = page.data;
  // Just the one measure shown on the page is asked for.
  job.options.asked = MeasureSet().set(Index(page.measure));
  job.options.replicates = page.replicates;
  job.options.seed = seed;
  if (page.metadataPath.empty()) return job;
  // Grouping logs to a separate log, so that the line saying the groups failed can be put ahead of
  // its reasons.
  MessageLog reasons;
  SampleGrouping grouping;
  const bool grouped =
      GroupSamplesByMetadata(data, page.metadataPath, page.groupColumn, grouping, reasons);
  LogPrintf(log, "%s", grouped ? "" : "Can't compare the groups of the metadata.\n");
  // The reasons, or the notes on rows ignored and samples left out.
  AppendLines(log, reasons.Lines());
  if (!grouped) return std::nullopt;
  job.options.groups = std::move(grouping.groups);
  return job;
}

CompareOutcome CompareOf(const CompareJob& job, const Observer& observer) {
  return Compare(job.options, InputOf(job.data), CompareFiles(job.out), observer);
}

bool ReportComparison(const CompareOutcome& outcome, const std::string& out, MessageLog& log) {
  // A stopped comparison adds nothing to the log, not even its messages.
  if (outcome.status == CompareStatus::kStopped) return false;
  AppendLines(log, outcome.messages);
  if (outcome.status != CompareStatus::kOk) return false;
  // With files unwritten the result still counts, but no line claims what was written.
  if (!outcome.files.notWritten.empty()) return true;
  // The table by its full path, the matrices as named.
  std::string written = AbsolutePath(out + "_beta.csv");
  // Starts at 1 because the table, named by full path above, is taken to be entry 0.
  for (std::size_t f = 1; f < outcome.files.written.size(); ++f)
    written += ", " + outcome.files.written[f];
  LogPrintf(log, "Wrote %s\n", written.c_str());
  return true;
}

void ShowComparison(Plot& plot, PlotKind& kind, const CompareOutcome& outcome,
                    const ComparePageValues& page) {
  HeatMap map = HeatMapOf(outcome.result, page.measure, false, page.clustered);
  map.title = std::string(MeasureName(page.measure)) + ", estimated" +
              (page.clustered ? " (clustered)" : "");
  plot.ClearSeries();
  plot.ShowHeatMap(std::move(map));
  plot.Redraw();
  // Records for the caller that the plot now holds a heat map.
  kind = kPlotHeatMap;
}

}  // namespace tavo
