#pragma once
// The Diversity group's comparison: how alike the loaded survey's samples
// are, or the groups of a metadata column. The same calls as tavo-cli
// compare with --data, --bootstrap, --seed, --out, --measures M --plot
// --measure M and --order, so that the window writes the same files and
// draws the same heat map.
//
// The job is taken on the window's thread (the groups read from the
// metadata file, the data set copied), compared and written on the worker
// (tavo::Compare, which Stop ends between blocks of pairs, writing
// nothing), and reported and drawn back on the window's thread.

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
  CompareOptions options;  // the groups: none for every sample
  ComparePageValues page;
  std::string out;  // the base name of the files
};

// Every sample, or the groups of the page's metadata column; none, with
// the reason in the log, when the file or the column does not serve.
std::optional<CompareJob> TakeCompareJob(const DataSet& data, const ComparePageValues& page,
                                         std::uint32_t seed, const std::string& out,
                                         MessageLog& log);

// The comparison and its files, on the worker; the observer hears the
// blocks of pairs and may stop it.
CompareOutcome CompareOf(const CompareJob& job, const Observer& observer);

// What the comparison logged (its summary, the files it could not write)
// and the files written; false when it was refused or stopped (a file
// that could not be written leaves the heat map to show what was computed).
bool ReportComparison(const CompareOutcome& outcome, const std::string& out, MessageLog& log);

// The heat map of the page's measure.
void ShowComparison(Plot& plot, PlotKind& kind, const CompareOutcome& outcome,
                    const ComparePageValues& page);

}  // namespace tavo
