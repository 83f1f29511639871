/*
 * Registers the info and convert subcommands with the options shared by commands that load a
 * table, and runs the two jobs once parsing has filled their structs. Each run builds its own
 * CommandState and attaches the log listener first, so that messages from loading and writing
 * reach out as they are made. Info then either reads just an outline or loads the table and prints
 * its summary; convert checks the output name, loads, then writes. A failed step ends the job with
 * kExitFailure.
 */
#include "cli/table_commands.h"

#include <CLI/CLI.hpp>
#include <filesystem>

#include "cli/command_state.h"
#include "cli/exit_status.h"
#include "cli/log_printer.h"
#include "tavo/table.h"

namespace tavo {
namespace {

constexpr std::size_t kMostAbundantShown = 10;

int RunInfo(CommandState& session, std::FILE* out) {
  const std::string text =
      TableSummaryText(session.Data().Title, SummarizeTable(session.Data(), kMostAbundantShown));
  std::fputs(text.c_str(), out);
  return kExitSuccess;
}

// A BIOM 2.1 table or artifact is not loaded: its outline says what info
// can say without reading its counts.
int RunOutlineInfo(const std::string& path, BiomFormat format, MessageLog& log, std::FILE* out) {
  LogPrintf(log, "..Reading the ids and shape of input table...\n");
  BiomOutline outline;
  if (!ReadBiomOutline(path, format, outline, log)) return kExitFailure;
  // Only the last path component is handed on as the title: data/gut.biom becomes gut.biom.
  std::fputs(BiomOutlineText(std::filesystem::path(path).filename().string(), outline).c_str(),
             out);
  return kExitSuccess;
}

}  // namespace

CLI::Option* AddAssemblageOptions(CLI::App& command, std::string& metadata,
                                  std::string& assemblageBy) {
  CLI::Option* file =
      command
          .add_option("--metadata", metadata,
                      "sample metadata: a QIIME 2 metadata file or a CSV/TSV whose first column "
                      "holds the sample names")
          ->type_name("FILE");
  // needs(file) makes the parser refuse a column given without a metadata file.
  command
      .add_option("--assemblage-by", assemblageBy,
                  "each value of this metadata column one assemblage: abundance pools its "
                  "samples' counts, incidence takes them as sampling units")
      ->type_name("COLUMN")
      ->needs(file);
  return file;
}

void AddTableOptions(CLI::App& command, TableOptions& options) {
  // Must stay the same spelling as the flag registered below.
  options.naAsZeroAsk = "--na-as-zero";
  command.add_flag("--species-in-rows", options.speciesInRows,
                   "a community table (.csv, .tsv, .txt) has a row per species and a column per "
                   "sample");
  command.add_flag("--na-as-zero", options.naAsZero,
                   "read empty and NA cells of a community table as 0 (with a warning)");
}

// CLI11 writes into c while it parses, so c must outlive the parse; the returned subcommand is
// owned by app.
CLI::App* AddInfoCommand(CLI::App& app, InfoCommand& c) {
  CLI::App* info = app.add_subcommand(
      "info",
      "Load INPUT and print its size, totals, most abundant species, singletons and "
      "doubletons");
  info->add_option("INPUT", c.input,
                   "matrix, vector, community table or microbiome table (.biom, .qza) file")
      ->required();
  AddTableOptions(*info, c.tableOptions);
  return info;
}

CLI::App* AddConvertCommand(CLI::App& app, ConvertCommand& c) {
  CLI::App* convert = app.add_subcommand(
      "convert", "Load INPUT and write it as OUTPUT: a .prn, .vec, .csv or .biom (BIOM 2.1) file");
  convert
      ->add_option("INPUT", c.input,
                   "matrix, vector, community table or microbiome table (.biom, .qza) file")
      ->required();
  convert->add_option("OUTPUT", c.output, "file ending in .prn, .vec, .csv or .biom")->required();
  AddTableOptions(*convert, c.tableOptions);
  return convert;
}

int RunInfoCommand(const InfoCommand& c, std::FILE* out) {
  CommandState session;
  session.log.SetListener([out](const std::string& appended) { PrintLogText(out, appended); });
  // HDF5 tables and artifacts leave here before Load, so tableOptions has no effect on them; every
  // other format is loaded whole.
  if (const BiomFormat format = DetectBiomFormat(c.input);
      format == BiomFormat::kHdf5 || format == BiomFormat::kArtifact)
    return RunOutlineInfo(c.input, format, session.log, out);
  if (!session.Load(c.input, {false, c.tableOptions})) return kExitFailure;
  return RunInfo(session, out);
}

int RunConvertCommand(const ConvertCommand& c, std::FILE* out) {
  CommandState session;
  session.log.SetListener([out](const std::string& appended) { PrintLogText(out, appended); });
  // Checked before the load, so that an unusable output name fails at once and not after a large
  // table has been read.
  if (!CheckTableFileName(c.output, session.log)) return kExitFailure;
  if (!session.Load(c.input, {false, c.tableOptions})) return kExitFailure;
  if (!WriteTableFile(session.Data(), c.output, session.log)) return kExitFailure;
  LogPrintf(session.log, "Wrote %s.\n", c.output.c_str());
  return kExitSuccess;
}

}  // namespace tavo
