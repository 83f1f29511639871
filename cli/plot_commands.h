#pragma once
// The plotting parts of tavo-cli: the plot flags of "run" (--plot,
// --shuffled-sad with --base and --sad-plot) and the commands "sad" and
// "jaccard". They draw with the same displays as the window, on an
// off-screen plot of the main window's initial plot size, and save the
// picture as PNG or PDF by the file name's ending.

#include <cstdio>
#include <string>

#include "runs/session.h"

namespace CLI {
class App;
}

namespace tavo {

// Plot flags of the run command.
struct RunPlotRequests {
  std::string plotFile;      // --plot FILE: the results display
  bool shuffledSad = false;  // --shuffled-sad: the SAD of the last shuffle
  std::string base = "2";    // --base B
  std::string sadPlotFile;   // --sad-plot FILE
};

// The sad and jaccard commands; command stays empty when neither was given.
struct PlotCommand {
  std::string command;  // "sad" or "jaccard"
  std::string input;
  std::string base = "2";
  std::string kind;  // "incidence" or "abundance"
  std::string plotFile;
};

void AddRunPlotOptions(CLI::App& run, RunPlotRequests& requests);
void AddPlotCommands(CLI::App& app, PlotCommand& command);

// After a successful Run of the session: draws and saves what was asked for
// (the SAD file is written whenever the shuffled SAD is asked for). False,
// with the reason in the session's log, when something could not be done.
bool DrawRunPlots(const RunPlotRequests& requests, Session& session);

// Runs "sad" or "jaccard": the log goes to out as it is written, the
// Jaccard class counts after it, one per line. Returns the exit status.
int RunPlotCommand(const PlotCommand& command, const TableOptions& tableOptions, std::FILE* out);

}  // namespace tavo
