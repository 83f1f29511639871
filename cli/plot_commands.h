#pragma once
// The plotting parts of tavo-cli: what the plot flags of "run" and the
// commands "sad" and "jaccard" ask for (plot_options.h). They draw with the same displays as the
// window, on an off-screen plot of the main window's initial plot size, and save the picture as PNG
// or PDF by the file name's ending.

#include <cstdio>
#include <string>

#include "cli/plot_options.h"
#include "runs/session.h"

namespace tavo {

// After a successful Run of the session: draws and saves what was asked for
// (the SAD file is written whenever the shuffled SAD is asked for). False,
// with the reason in the session's log, when something could not be done.
bool DrawRunPlots(const RunPlotRequests& requests, Session& session);

// Runs "sad" or "jaccard": the log goes to out as it is written, the
// Jaccard class counts after it, one per line. Returns the exit status.
int RunPlotCommand(const PlotCommand& command, std::FILE* out);

}  // namespace tavo
