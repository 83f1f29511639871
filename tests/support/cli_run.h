#pragma once
// tavo-cli run end to end in a directory of its own: its exit status and
// what it printed. The capture files are removed again, so that a test may
// list what the program itself left in the directory.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace tavo {

struct CliResult {
  int status;
  std::string out, err;
};

// With mergeErrors the error stream is read into out, in the order written.
// shellFirst runs in the same shell before the program (a limit to set).
inline CliResult RunCliIn(const std::filesystem::path& dir, const std::string& args,
                          bool mergeErrors = false, const std::string& shellFirst = "") {
  const std::filesystem::path out = dir / "stdout.txt", err = dir / "stderr.txt";
  const std::string command = "cd '" + dir.string() + "' && " + shellFirst +
                              "'" TAVO_CLI_PATH "' " + args +
                              (mergeErrors ? " > stdout.txt 2>&1" : " > stdout.txt 2> stderr.txt");
  const int raw = std::system(command.c_str());
  CliResult result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out.string()),
                   mergeErrors ? std::string() : ReadFile(err.string())};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return result;
}

}  // namespace tavo
