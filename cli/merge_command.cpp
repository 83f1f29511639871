/*
 * Registers the merge subcommand and runs it: CLI11 fills a MergeCommand, and the run hands its
 * shard names to MergeShardFiles and turns the outcome into log lines and an exit status.
 */
#include "cli/merge_command.h"

#include <CLI/CLI.hpp>

#include "cli/command_state.h"
#include "cli/exit_status.h"
#include "cli/log_printer.h"
#include "tavo/shards.h"

namespace tavo {

CLI::App* AddMergeCommand(CLI::App& app, MergeCommand& job) {
  CLI::App* c = app.add_subcommand(
      "merge", "Merge the tables of the shards of a per-sample diversity job into the whole job's");
  c->add_option("SHARD", job.shards, "base name (--out) of each shard, in any order")->required();
  c->add_option("--out", job.out, "base name of the merged CSV files (default temp)");
  return c;
}

int RunMergeCommand(const MergeCommand& job, std::FILE* out) {
  MessageLog log;
  log.SetListener([out](const std::string& appended) { PrintLogText(out, appended); });
  // The true asks for the merged values as well as the files, since merged.tables is read below.
  const MergeOutcome merged = MergeShardFiles(job.shards, FilesUnder(job.out, true));
  AppendLines(log, merged.messages);
  if (!merged.ok) return kExitFailure;
  // The ending is a temporary string that lives until this whole call is over, so its c_str()
  // stays valid while LogPrintf reads it. With out "temp" and coverage rows the line ends
  // "temp_asymptotic.csv and temp_coverage.csv."
  LogPrintf(log, "Merged %zu shards into %s_curves.csv, %s_asymptotic.csv%s.\n", job.shards.size(),
            job.out.c_str(), job.out.c_str(),
            merged.tables.coverage.empty() ? "" : (" and " + job.out + "_coverage.csv").c_str());
  return kExitSuccess;
}

}  // namespace tavo
