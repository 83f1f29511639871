/*
 * Binds command-line options to fields of request structs that the caller owns, without loading or
 * drawing anything. CLI11 writes through the references during the parse, so both structs must
 * outlive it. An option left out keeps the struct's default, such as "2" for the base.
 */
#include "cli/plot_options.h"

#include <CLI/CLI.hpp>

namespace tavo {

void AddRunPlotOptions(CLI::App& run, RunPlotRequests& r) {
  run.add_option("--plot", r.plotFile,
                 "after the Run, save the results plot to FILE (.png or .pdf)")
      ->type_name("FILE");
  run.add_flag("--shuffled-sad", r.shuffledSad,
               "after the Run, show the species-abundance distribution of the last shuffle "
               "and write tavo_SAD.txt");
  // The base stays text here, so the parser accepts a word as readily as a number; whoever reads
  // the request has to convert it.
  run.add_option("--base", r.base, "log base of the species-abundance classes (default 2)")
      ->type_name("B");
  run.add_option("--sad-plot", r.sadPlotFile, "save the shuffled SAD plot to FILE (.png or .pdf)")
      ->type_name("FILE");
}

void AddPlotCommands(CLI::App& app, PlotCommand& c) {
  CLI::App* sad = app.add_subcommand(
      "sad", "Load INPUT, show its species-abundance distribution and write tavo_SAD.txt");
  sad->add_option("INPUT", c.input, "matrix (.prn) or vector (.vec) file")->required();
  sad->add_option("--base", c.base, "log base of the abundance classes (default 2)")
      ->type_name("B");
  sad->add_option("--plot", c.plotFile, "save the plot to FILE (.png or .pdf)")->type_name("FILE");
  // Runs only if this subcommand was parsed, which is why an empty command means neither was
  // given. Both subcommands write the same input and plotFile fields.
  sad->callback([&c] { c.command = "sad"; });

  CLI::App* jaccard = app.add_subcommand(
      "jaccard", "Load INPUT and print the 30 class counts of its pairwise Jaccard indices");
  jaccard->add_option("INPUT", c.input, "matrix (.prn) file")->required();
  jaccard->add_option("--kind", c.kind, "incidence or abundance")
      ->required()
      ->check(CLI::IsMember({"incidence", "abundance"}));
  jaccard->add_option("--plot", c.plotFile, "save the histogram to FILE (.png or .pdf)")
      ->type_name("FILE");
  jaccard->callback([&c] { c.command = "jaccard"; });
}

}  // namespace tavo
