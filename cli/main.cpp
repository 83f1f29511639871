// tavo-cli, the batch front end: "tavo-cli run INPUT [options]", and the
// commands "tavo-cli sad INPUT", "tavo-cli jaccard INPUT", "tavo-cli
// diversity INPUT", "tavo-cli info INPUT" and "tavo-cli convert INPUT
// OUTPUT". It links no Qt: a job that saves a picture is handed over to
// tavo-cli-plot, beside this program, which runs the same job and draws.

#include "cli/command_dispatch.h"

int main(int argc, char* argv[]) { return tavo::RunCommandLine(argc, argv, nullptr); }
