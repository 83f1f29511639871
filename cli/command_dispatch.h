#pragma once
// The one dispatch of tavo-cli and tavo-cli-plot: each parsed command goes
// to its runner by its type. The two programs differ only in the pictures
// they can draw.

#include <cstdio>

#include "cli/batch_job.h"
#include "cli/pictures.h"

namespace tavo {

// Runs command: the log and the results go to out, the bar of a Run's
// progress to progress. pictures draws the plots asked for; without it a
// command that asks for one is refused. Returns the exit status.
int RunParsedCommand(const Command& command, std::FILE* out, std::FILE* progress,
                     Pictures* pictures);

// The whole program on its command line. Without pictures (tavo-cli) a
// command that saves a picture is handed over to tavo-cli-plot.
int RunCommandLine(int argc, char* argv[], Pictures* pictures);

}  // namespace tavo
