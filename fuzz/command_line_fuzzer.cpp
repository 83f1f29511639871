// tavo-cli's command-line parser, fed argument vectors cut from the fuzzed
// bytes at every NUL. Whatever it is given, it either ends with status 0
// (help) or 2 (usage error), or hands over a command; a run then goes
// through the Run's own checks (validation and the seed) on a small data
// set, as tavo-cli would after loading.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/batch_job.h"
#include "core/validation.h"
#include "wording/seed_text.h"
#include "wording/settings_wording.h"

namespace {

constexpr std::size_t kMaxArguments = 64;

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "tavo command-line fuzzer: %s\n", what);
  std::abort();
}

std::vector<std::string> Arguments(const std::string& bytes) {
  std::vector<std::string> args{"tavo-cli"};
  std::size_t start = 0;
  while (start <= bytes.size() && args.size() < kMaxArguments) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    args.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

// Three species in two samples: 1 0 2 and 0 0 5, as a load leaves them.
tavo::DataSet SmallDataSet() {
  tavo::DataSet G;
  G.SpMax = 3;
  G.QdMax = 2;
  G.Matrix = {{1, 0, 2}, {0, 0, 5}};
  G.SampleSizes = {3, 5};
  G.TotalInds = 8;
  G.RelAbund = {0.125, 0.0, 0.875};
  G.SobsTotal = 2;
  return G;
}

void ValidateJob(const tavo::RunCommand& job) {
  const tavo::SettingsCheck check = tavo::ValidateSettings(SmallDataSet(), job.settings);
  for (const tavo::SettingProblem& problem : check.problems)
    Check(!tavo::ProblemLines(problem).empty(), "a problem without words");
  tavo::ParseSeedText(job.seedText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args =
      Arguments(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);

  tavo::Command command;
  std::ostringstream out;
  std::ostringstream err;
  const auto status =
      tavo::ParseCommandLine(static_cast<int>(args.size()), argv.data(), command, out, err);
  if (status) {
    Check(*status == 0 || *status == 2, "an exit status other than 0 or 2");
    Check(*status == 0 || !err.str().empty(), "a usage error without a message");
    return 0;
  }
  if (const auto* run = std::get_if<tavo::RunCommand>(&command)) ValidateJob(*run);
  return 0;
}
