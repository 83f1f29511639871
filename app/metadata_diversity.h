#pragma once
// The Diversity group's analyses by sample metadata: each group of samples
// one assemblage, or every sample shown by its group. The same calls as
// tavo-cli's --assemblage-by and --per-sample --group-by, so that the
// window writes the same tables and draws the same pictures.
//
// The job is taken on the window's thread (the grouping read from the
// metadata file, the data set copied), analysed on the worker, and
// reported, written and drawn back on the window's thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/diversity_group.h"
#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"
#include "tavo/diversity.h"
#include "tavo/metadata.h"

namespace tavo {

// The columns of the metadata file at path, to choose from; none, with the
// reason in the log, when it cannot be read.
std::optional<std::vector<std::string>> MetadataColumnsOf(const std::string& path, MessageLog& log);

struct MetadataJob {
  DataSet data;
  SampleGrouping grouping;
  DiversityPageValues page;
  std::uint32_t seed = 0;
};

// The samples of data grouped by the page's metadata column; none, with
// the reason in the log, when the file or the column does not serve.
std::optional<MetadataJob> TakeMetadataJob(const DataSet& data, const DiversityPageValues& page,
                                           std::uint32_t seed, MessageLog& log);

// The analysis, on the worker: every group, or every sample with the table
// of every sample naming its group. watch may stop every sample's analysis
// between samples.
PerSampleOutcome AnalyseByMetadata(const MetadataJob& job, const PerSampleWatch& watch);

// Its lines and summary to the log, its tables under the base name out;
// false when it was refused (a table that cannot be written is named in the
// log, and the picture still shows what was computed).
bool ReportByMetadata(const PerSampleOutcome& outcome, const std::string& out, MessageLog& log);

// The curves of every assemblage, or one estimate per sample by its group.
void ShowByMetadata(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                    const PerSampleOutcome& outcome, const MetadataJob& job);

}  // namespace tavo
