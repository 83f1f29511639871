// tavo-cli-plot: tavo-cli with pictures. It takes the same command lines;
// tavo-cli hands it every job that saves a plot.

#include <cstdio>
#include <iostream>

#include "cli/batch_job.h"
#include "cli/batch_run.h"
#include "cli/data_commands.h"
#include "cli/diversity_command.h"
#include "cli/plot_commands.h"

int main(int argc, char* argv[]) {
  tavo::BatchJob job;
  if (const auto status = tavo::ParseCommandLine(argc, argv, job, std::cout, std::cerr))
    return *status;
  tavo::QtPictures pictures;
  if (job.diversity.requested)
    return tavo::RunDiversityJob(job.diversity, job.tableOptions, stdout, &pictures);
  if (!job.plotCommand.command.empty())
    return tavo::RunPlotCommand(job.plotCommand, job.tableOptions, stdout, &pictures);
  return tavo::RunBatchJob(job, stdout, stderr, &pictures);
}
