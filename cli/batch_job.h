#pragma once
// What one call of tavo-cli asks for: the input file, the settings of the
// Run filled from the command line, and the plots or tables asked for.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/diversity_command.h"
#include "cli/picture_look.h"
#include "cli/table_commands.h"
#include "core/settings.h"

namespace tavo {

// Plot flags of the run command.
struct RunPlotRequests {
  std::string plotFile;      // --plot FILE: the results display
  bool shuffledSad = false;  // --shuffled-sad: the SAD of the last shuffle
  std::string base = "2";    // --base B
  std::string sadPlotFile;   // --sad-plot FILE
  PictureLook look;
};

// The sad and jaccard commands; command stays empty when neither was given.
struct PlotCommand {
  std::string command;  // "sad" or "jaccard"
  std::string input;
  std::string base = "2";
  std::string kind;  // "incidence" or "abundance"
  std::string plotFile;
  PictureLook look;
};

struct BatchJob {
  std::string input;  // used as InputPath exactly as given
  RunSettings settings;
  std::string seedText = "0";  // --seed, read when the Run starts
  RunPlotRequests plots;      // run: --plot, --shuffled-sad, --base, --sad-plot
  PlotCommand plotCommand;    // the sad or jaccard command, when given instead of run
  DiversityJob diversity;     // the diversity command, when given instead of run
  TableCommand tableCommand;  // the info or convert command, when given instead of run
  TableOptions tableOptions;  // how a community table INPUT is read, for every command
  std::int32_t threads = 0;   // run: --threads, 0 for the cores available
};

// Reads "tavo-cli run INPUT [options]" (or another command) into
// job. Returns an exit status when the program is to end at once: 0 after
// --help (usage on out), 2 for a usage error (message and usage on err);
// nothing when the job is to run.
std::optional<int> ParseCommandLine(int argc, const char* const argv[], BatchJob& job,
                                    std::ostream& out, std::ostream& err);

// Whether the job saves a picture: only the plotting program draws.
bool WantsPicture(const BatchJob& job);

}  // namespace tavo
