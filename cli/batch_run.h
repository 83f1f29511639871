#pragma once
// The "run" command of tavo-cli: load, validate, run and write, over the
// same core entry points the window uses.

#include <cstdio>
#include <string>

#include "cli/batch_job.h"

namespace tavo {

// Exit statuses of tavo-cli.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // loading, validation or writing failed
inline constexpr int kExitUsage = 2;

// Prints text appended to the log, its line breaks as "\n".
void PrintLogText(std::FILE* out, const std::string& appended);

// Runs job in the working directory. The log goes to out as it is written,
// each line break a "\n", and after a successful Run the new seed as
// "seed: N". progress, when given, receives the bar of the runs done.
int RunBatchJob(const BatchJob& job, std::FILE* out, std::FILE* progress);

}  // namespace tavo
