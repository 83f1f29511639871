#pragma once
// The Diversity group's comparison: how alike the loaded survey's samples
// are, or the groups of a metadata column. The same calls as tavo-cli
// compare with --data, --bootstrap, --seed, --out, --measures M --plot
// --measure M and --order, so that the window writes the same files and
// draws the same heat map.
//
// The job is taken on the window's thread (the groups read from the
// metadata file, the data set copied), compared on the worker, and
// reported, written and drawn back on the window's thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot/plot.h"
#include "plot/plot_kind.h"
#include "tavo/compare.h"

namespace tavo {

struct ComparePageValues {
  DataKind data = DataKind::kAbundance;
  std::int32_t replicates = 200;
  // The similarity whose distance matrix is written and drawn.
  Measure measure = Measure::kMorisitaHorn;
  bool clustered = false;
  // Empty path: every sample its own assemblage.
  std::string metadataPath;
  std::string groupColumn;
};

struct CompareJob {
  DataSet data;
  std::vector<SampleGroup> groups;
  ComparePageValues page;
  std::uint32_t seed = 0;
};

// Every sample, or the groups of the page's metadata column; none, with
// the reason in the log, when the file or the column does not serve.
std::optional<CompareJob> TakeCompareJob(const DataSet& data, const ComparePageValues& page,
                                         std::uint32_t seed, MessageLog& log);

// The comparison, on the worker.
CompareOutcome CompareOf(const CompareJob& job);

// Its summary to the log and its files under the base name out, the log
// naming them; false when it was refused (a file that cannot be written is
// named in the log, and the heat map still shows what was computed).
bool ReportComparison(const CompareOutcome& outcome, const std::string& out, MessageLog& log);

// The heat map of the page's measure.
void ShowComparison(Plot& plot, PlotKind& kind, const CompareOutcome& outcome,
                    const ComparePageValues& page);

}  // namespace tavo
