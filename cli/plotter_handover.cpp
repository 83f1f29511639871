/*
 * Replaces the running process with the plotter in its own directory, so any return to the caller
 * means failure.
 */
#include "cli/plotter_handover.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/exit_status.h"

namespace tavo {

int HandOverToPlotter(char* argv[]) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::string plotter = (self.parent_path() / kPlotterName).string();
  // Without the link self is empty and plotter a bare name, which execv would take from the
  // current directory.
  if (!error) {
    argv[0] = const_cast<char*>(plotter.c_str());
    ::execv(plotter.c_str(), argv);
  }
  std::fprintf(stderr, "tavo-cli: cannot start %s to draw the plot: %s\n", plotter.c_str(),
               error ? error.message().c_str() : std::strerror(errno));
  return kExitFailure;
}

}  // namespace tavo
