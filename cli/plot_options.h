#pragma once
// The plot flags of "run" (--plot, --shuffled-sad with --base and
// --sad-plot) and the commands "sad" and "jaccard", as plain requests. Only
// the command-line parser fills them, so they need no drawing library: the
// parser stays reachable from a build without Qt.

#include <string>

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

}  // namespace tavo
