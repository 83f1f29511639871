/*
 * Turns a command line into one command and runs it, passing back the exit status. Parsing can end
 * the program early; otherwise a job that needs a picture goes whole to the plotting program when
 * the caller supplied no Pictures, and the rest are dispatched on the type held in the Command
 * variant.
 */
#include "cli/command_dispatch.h"

#include <iostream>
#include <variant>

#include "cli/batch_run.h"
#include "cli/compare_command.h"
#include "cli/data_commands.h"
#include "cli/diversity_command.h"
#include "cli/merge_command.h"
#include "cli/plotter_handover.h"
#include "cli/table_commands.h"

namespace tavo {
namespace {

// Visitor with one overload per alternative of Command; a new alternative without its overload
// fails to compile. RunParsedCommand fills the fields by position, so their order matters.
struct Runner {
  std::FILE* out;
  std::FILE* progress;
  Pictures* pictures;

  int operator()(const RunCommand& c) const { return RunBatchJob(c, out, progress, pictures); }
  int operator()(const SadCommand& c) const { return RunSadCommand(c, out, pictures); }
  int operator()(const JaccardCommand& c) const { return RunJaccardCommand(c, out, pictures); }
  int operator()(const InfoCommand& c) const { return RunInfoCommand(c, out); }
  int operator()(const ConvertCommand& c) const { return RunConvertCommand(c, out); }
  int operator()(const DiversityCommand& c) const { return RunDiversityCommand(c, out, pictures); }
  int operator()(const CompareCommand& c) const { return RunCompareCommand(c, out, pictures); }
  int operator()(const MergeCommand& c) const { return RunMergeCommand(c, out); }
};

}  // namespace

int RunParsedCommand(const Command& command, std::FILE* out, std::FILE* progress,
                     Pictures* pictures) {
  return std::visit(Runner{out, progress, pictures}, command);
}

int RunCommandLine(int argc, char* argv[], Pictures* pictures) {
  Command command;
  if (const auto status = ParseCommandLine(argc, argv, command, std::cout, std::cerr))
    return *status;
  // Nothing has been loaded or written yet: the plotter runs the job whole.
  if (pictures == nullptr && WantsPicture(command)) return HandOverToPlotter(argv);
  // Results go to stdout and the progress bar to stderr, so redirected output stays free of the
  // bar.
  return RunParsedCommand(command, stdout, stderr, pictures);
}

}  // namespace tavo
