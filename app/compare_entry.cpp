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
                                         std::uint32_t seed, MessageLog& log) {
  CompareJob job{data, {}, page, seed};
  if (page.metadataPath.empty()) {
    job.groups = EachSampleAlone(data);
    return job;
  }
  MessageLog reasons;
  SampleGrouping grouping;
  const bool grouped =
      GroupSamplesByMetadata(data, page.metadataPath, page.groupColumn, grouping, reasons);
  LogPrintf(log, "%s", grouped ? "" : "Can't compare the groups of the metadata.\n");
  // The reasons, or the notes on rows ignored and samples left out.
  AppendLines(log, reasons.Lines());
  if (!grouped) return std::nullopt;
  job.groups = std::move(grouping.groups);
  return job;
}

CompareOutcome CompareOf(const CompareJob& job) {
  CompareRequest request;
  request.asked = MeasureSet().set(Index(job.page.measure));
  request.replicates = job.page.replicates;
  return CompareSamples(job.data, job.page.data, job.groups, request, job.seed);
}

bool ReportComparison(const CompareOutcome& outcome, const std::string& out, MessageLog& log) {
  AppendLines(log, outcome.messages);
  if (outcome.status != CompareStatus::kOk) return false;
  LogPrintf(log, "%s", outcome.summary.c_str());
  const BetaFiles files = WriteCompareFiles(outcome, out, false, log);
  if (!files.ok) return true;
  std::string written = AbsolutePath(out + "_beta.csv");
  for (const std::string& matrix : files.matrices) written += ", " + matrix;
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
  kind = kPlotHeatMap;
}

}  // namespace tavo
