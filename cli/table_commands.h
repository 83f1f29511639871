#pragma once
// The table commands of tavo-cli, which load a survey and look at it or
// write it out, without a Run: "info INPUT" prints its size, totals, most
// abundant species by name, singletons and doubletons; "convert INPUT
// OUTPUT" writes it as a matrix (.prn), vector (.vec) or community table
// (.csv) file. And the options every command that loads an INPUT takes for
// community tables.

#include <cstdio>
#include <string>

#include "core/community_table.h"
#include "core/table_summary.h"

namespace CLI {
class App;
}

namespace tavo {

// The info or convert command; command stays empty when neither was given.
struct TableCommand {
  std::string command;  // "info" or "convert"
  std::string input;
  std::string output;  // convert only
};

// --species-in-rows and --na-as-zero, for a command that loads an INPUT.
void AddTableOptions(CLI::App& command, TableOptions& options);

void AddTableCommands(CLI::App& app, TableCommand& command, TableOptions& options);

// Runs info or convert: the log goes to out as it is written, the summary of
// info after it. Returns the exit status.
int RunTableCommand(const TableCommand& command, const TableOptions& options, std::FILE* out);

// The text info prints after the log.
std::string InfoText(const std::string& title, const TableSummary& summary);

}  // namespace tavo
