#pragma once
// The table commands of tavo-cli, which load a survey and look at it or
// write it out, without a Run: "info INPUT" prints its size, totals, most
// abundant species by name, singletons and doubletons; "convert INPUT
// OUTPUT" writes it as a matrix (.prn), vector (.vec), community table
// (.csv) or BIOM 2.1 (.biom) file. And the options every command that
// loads an INPUT takes for community tables.

#include <cstdio>
#include <string>

#include "tavo/load.h"
#include "tavo/table.h"

namespace CLI {
class App;
class Option;
}

namespace tavo {

// "info INPUT [options]".
struct InfoCommand {
  std::string input;
  TableOptions tableOptions;
};

// "convert INPUT OUTPUT [options]".
struct ConvertCommand {
  std::string input;
  std::string output;
  TableOptions tableOptions;
};

// --species-in-rows and --na-as-zero, for a command that loads an INPUT.
void AddTableOptions(CLI::App& command, TableOptions& options);

// --metadata FILE and --assemblage-by COLUMN (which needs it), for a
// command whose assemblages may be groups of samples; returns --metadata,
// which other options may need too.
CLI::Option* AddAssemblageOptions(CLI::App& command, std::string& metadata,
                                  std::string& assemblageBy);

// The subcommands, filling command as they are parsed.
CLI::App* AddInfoCommand(CLI::App& app, InfoCommand& command);
CLI::App* AddConvertCommand(CLI::App& app, ConvertCommand& command);

// Run info or convert: the log goes to out as it is written, the summary of
// info (TableSummaryText, or BiomOutlineText for a BIOM 2.1 table or
// artifact, whose counts info does not read) after it. Return the exit
// status.
int RunInfoCommand(const InfoCommand& command, std::FILE* out);
int RunConvertCommand(const ConvertCommand& command, std::FILE* out);

}  // namespace tavo
