#pragma once
// The Graphing page's commands on the window's plot. Each checks what the
// state of the data set allows and says in the log why not, has the core
// compute (and write "tavo_SAD.txt"), and hands the values to its display,
// which only draws.

#include <string>

#include "app/window_state.h"
#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"
#include "tavo/abundance_distribution.h"
#include "tavo/diversity.h"

namespace tavo {

// The plot a command draws on, what it shows now, and the page's options
// as they stand.
struct PlotTarget {
  Plot& plot;
  PlotKind& kind;
  GraphingOptions options;
};

// The results of the Run just done, tagged run_tag where overlaid;
// shown_tag tags the results the plot shows now (ResultsSubject). Logs
// that they were plotted.
void PlotRunResults(WindowState& session, const PlotTarget& target, const std::string& run_tag,
                    const std::string& shown_tag = {});

// "Display Results" and the estimator boxes: need a completed Run.
void OnDisplayResults(WindowState& session, const PlotTarget& target, const std::string& run_tag,
                      const std::string& shown_tag = {});

// "Raw SAD" (the loaded data set) and "Shuffled SAD" (the last shuffle of a
// Run): the tables are written to sad_path, then drawn. True when drawn.
bool OnRawSad(WindowState& session, const PlotTarget& target,
              const std::string& sad_path = kSadFileName);
bool OnShuffledSad(WindowState& session, const PlotTarget& target,
                   const std::string& sad_path = kSadFileName);

// "Incidence-based" (incidence true) and "Abundance-based": need a loaded
// matrix data set. True when drawn.
bool OnJaccard(bool incidence, WindowState& session, const PlotTarget& target);

// After a diversity analysis wrote its tables under name: which files, the
// first with its folder.
void LogTablesWritten(const DiversityTables& tables, const std::string& name, MessageLog& log);

}  // namespace tavo
