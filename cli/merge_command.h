#pragma once
// The "merge" command of tavo-cli: the tables of the shards of a per-sample
// diversity job (diversity --per-sample --samples, --sample-ids or
// --common-coverage-level) put back together into the tables the whole job
// writes, byte for byte.

#include <cstdio>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tavo {

struct MergeCommand {
  std::vector<std::string> shards;  // their base names (--out), in any order
  std::string out = "temp";
};

CLI::App* AddMergeCommand(CLI::App& app, MergeCommand& command);

// Reads, checks and writes; the reasons for a refusal go to out. Returns
// the exit status.
int RunMergeCommand(const MergeCommand& command, std::FILE* out);

}  // namespace tavo
