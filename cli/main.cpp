// tavo-cli, the batch front end: "tavo-cli run INPUT [options]", and the
// commands "tavo-cli sad INPUT", "tavo-cli jaccard INPUT", "tavo-cli
// diversity INPUT", "tavo-cli info INPUT" and "tavo-cli convert INPUT
// OUTPUT". It links no Qt: a job that saves a picture is handed over to
// tavo-cli-plot, beside this program, which runs the same job and draws.

#include <cstdio>
#include <iostream>

#include "cli/batch_job.h"
#include "cli/batch_run.h"
#include "cli/data_commands.h"
#include "cli/diversity_command.h"
#include "cli/plotter_handover.h"
#include "cli/table_commands.h"

int main(int argc, char* argv[]) {
  tavo::BatchJob job;
  if (const auto status = tavo::ParseCommandLine(argc, argv, job, std::cout, std::cerr))
    return *status;
  if (tavo::WantsPicture(job)) return tavo::HandOverToPlotter(argv);
  if (job.diversity.requested)
    return tavo::RunDiversityJob(job.diversity, job.tableOptions, stdout);
  if (!job.tableCommand.command.empty())
    return tavo::RunTableCommand(job.tableCommand, job.tableOptions, stdout);
  if (!job.plotCommand.command.empty())
    return tavo::RunPlotCommand(job.plotCommand, job.tableOptions, stdout);
  return tavo::RunBatchJob(job, stdout, stderr);
}
