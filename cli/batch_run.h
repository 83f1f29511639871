#pragma once
// The "run" command of tavo-cli: load, validate, run and write, over the
// same core entry points the window uses.

#include <cstdio>

#include "cli/batch_job.h"
#include "cli/exit_status.h"
#include "cli/pictures.h"

namespace tavo {

// Runs the command in the working directory. The log goes to out as it is written,
// each line break a "\n", and after a successful Run the new seed as
// "seed: N". progress, when given, receives the bar of the runs done.
// pictures draws the plots asked for; without it (tavo-cli) only
// tavo_SAD.txt of --shuffled-sad is written, and a job that asks for a
// picture is refused.
int RunBatchJob(const RunCommand& command, std::FILE* out, std::FILE* progress,
                Pictures* pictures = nullptr);

}  // namespace tavo
