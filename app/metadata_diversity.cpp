#include "app/metadata_diversity.h"

namespace tavo {
namespace {

// The reader's own lines follow the window's lead line.
void LogRefusal(const char* lead, const MessageLog& reasons, MessageLog& log) {
  LogPrintf(log, "%s\n", lead);
  AppendLines(log, reasons.Lines());
}

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

std::optional<std::vector<std::string>> MetadataColumnsOf(const std::string& path,
                                                          MessageLog& log) {
  MessageLog reasons;
  SampleMetadata metadata;
  if (!LoadSampleMetadata(path, metadata, reasons)) {
    LogRefusal("Can't read the metadata file.", reasons, log);
    return std::nullopt;
  }
  if (metadata.columns.empty()) {
    LogPrintf(log, "Can't group samples by %s: it holds no column besides the sample names.\n",
              path.c_str());
    return std::nullopt;
  }
  LogPrintf(log, "Read metadata of %zu samples from %s; columns: %s.\n", metadata.samples.size(),
            path.c_str(), Listed(metadata.columns).c_str());
  return metadata.columns;
}

std::optional<MetadataJob> TakeMetadataJob(const DataSet& data, const DiversityPageValues& page,
                                           std::uint32_t seed, MessageLog& log) {
  MetadataJob job{data, {}, page, seed};
  MessageLog reasons;
  const bool grouped =
      GroupSamplesByMetadata(data, page.metadataPath, page.groupColumn, job.grouping, reasons);
  if (!grouped) {
    LogRefusal("Can't compute diversity by metadata.", reasons, log);
    return std::nullopt;
  }
  // The notes on rows ignored and samples left out.
  AppendLines(log, reasons.Lines());
  return job;
}

PerSampleOutcome AnalyseByMetadata(const MetadataJob& job, const PerSampleWatch& watch) {
  const DiversityPageValues& page = job.page;
  if (!page.everySample)
    return GroupDiversityOf(job.data, job.grouping, page.data, page.options, page.commonCoverage,
                            job.seed, watch);
  PerSampleOutcome outcome =
      PerSampleDiversityOf(job.data, page.options, page.commonCoverage, job.seed, watch);
  if (outcome.status == DiversityStatus::kOk && !outcome.result.stopped)
    outcome.tables.samples = SamplesCsv(outcome.result, page.groupColumn, job.grouping.valueOf);
  return outcome;
}

bool ReportByMetadata(const PerSampleOutcome& outcome, const std::string& out, MessageLog& log) {
  AppendLines(log, outcome.messages);
  if (outcome.status != DiversityStatus::kOk) return false;
  AppendLines(log, outcome.summary);
  WriteDiversityTables(outcome.tables, out, log);
  return true;
}

void ShowByMetadata(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                    const PerSampleOutcome& outcome, const MetadataJob& job) {
  const DiversityPageValues& page = job.page;
  if (page.estimates)
    ShowSampleEstimates(plot, kind, options, outcome.result, job.grouping.valueOf, page.groupColumn,
                        *page.estimates, page.shownOrder, job.data.InputPath);
  else
    ShowSampleDiversity(plot, kind, options, outcome.result, page.curve, page.shownOrder,
                        job.data.InputPath);
}

}  // namespace tavo
