// tavo-cli, the batch front end: "tavo-cli run INPUT [options]", the
// plotting commands "tavo-cli sad INPUT" and "tavo-cli jaccard INPUT", and
// the table commands "tavo-cli info INPUT" and "tavo-cli convert INPUT
// OUTPUT".

#include <cstdio>
#include <iostream>

#include "cli/batch_job.h"
#include "cli/batch_run.h"

int main(int argc, char* argv[]) {
  tavo::BatchJob job;
  if (const auto status = tavo::ParseCommandLine(argc, argv, job, std::cout, std::cerr))
    return *status;
  if (!job.tableCommand.command.empty())
    return tavo::RunTableCommand(job.tableCommand, job.tableOptions, stdout);
  if (!job.plotCommand.command.empty())
    return tavo::RunPlotCommand(job.plotCommand, job.tableOptions, stdout);
  return tavo::RunBatchJob(job, stdout, stderr);
}
