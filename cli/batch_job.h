#pragma once
// What one call of tavo-cli asks for: one command, each with its own
// options as typed. The run command holds the settings of the Run, filled
// from the command line.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>

#include "cli/compare_command.h"
#include "cli/diversity_command.h"
#include "cli/merge_command.h"
#include "cli/picture_look.h"
#include "cli/table_commands.h"
#include "tavo/load.h"
#include "tavo/settings.h"

namespace tavo {

// Plot flags of the run command.
struct RunPlotRequests {
  std::string plotFile;      // --plot FILE: the results display
  bool shuffledSad = false;  // --shuffled-sad: the SAD of the last shuffle
  std::string base = "2";    // --base B
  std::string sadPlotFile;   // --sad-plot FILE
  PictureLook look;
};

// "run INPUT [options]".
struct RunCommand {
  std::string input;  // used as InputPath exactly as given
  TableOptions tableOptions;
  RunSettings settings;
  std::string seedText = "0";  // --seed, read when the Run starts
  std::int32_t threads = 0;    // --threads, 0 for the cores available
  RunPlotRequests plots;       // --plot, --shuffled-sad, --base, --sad-plot
};

// "sad INPUT [options]".
struct SadCommand {
  std::string input;
  TableOptions tableOptions;
  std::string base = "2";
  std::string plotFile;
  PictureLook look;
};

// "jaccard INPUT --kind incidence|abundance [options]".
struct JaccardCommand {
  std::string input;
  TableOptions tableOptions;
  bool incidence = false;
  std::string plotFile;
  PictureLook look;
};

using Command = std::variant<RunCommand, SadCommand, JaccardCommand, InfoCommand, ConvertCommand,
                             DiversityCommand, CompareCommand, MergeCommand>;

// Reads "tavo-cli run INPUT [options]" (or another command) into
// command. Returns an exit status when the program is to end at once: 0
// after --help (usage on out), 2 for a usage error (message and usage on
// err); nothing when the command is to run.
std::optional<int> ParseCommandLine(int argc, const char* const argv[], Command& command,
                                    std::ostream& out, std::ostream& err);

// Whether the command (the run's plot flags) saves a picture: only the
// plotting program draws.
bool WantsPicture(const Command& command);
bool WantsPicture(const RunPlotRequests& plots);

}  // namespace tavo
