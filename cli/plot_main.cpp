// tavo-cli-plot: tavo-cli with pictures. It takes the same command lines;
// tavo-cli hands it every job that saves a plot.

#include "cli/command_dispatch.h"
#include "cli/plot_commands.h"

int main(int argc, char* argv[]) {
  tavo::QtPictures pictures;
  return tavo::RunCommandLine(argc, argv, &pictures);
}
