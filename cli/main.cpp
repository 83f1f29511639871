// tavo-cli, the batch front end: "tavo-cli run INPUT [options]", and the
// plotting commands "tavo-cli sad INPUT" and "tavo-cli jaccard INPUT".

#include <cstdio>
#include <iostream>

#include "cli/batch_job.h"
#include "cli/batch_run.h"
#include "cli/plot_commands.h"

int main(int argc, char* argv[]) {
  tavo::BatchJob job;
  if (const auto status = tavo::ParseCommandLine(argc, argv, job, std::cout, std::cerr))
    return *status;
  if (!job.plotCommand.command.empty()) return tavo::RunPlotCommand(job.plotCommand, stdout);
  return tavo::RunBatchJob(job, stdout, stderr);
}
