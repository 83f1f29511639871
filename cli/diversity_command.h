#pragma once
// The "diversity" command of tavo-cli: Hill numbers with bootstrap intervals
// for a loaded survey. It prints the summary and writes NAME_curves.csv,
// NAME_asymptotic.csv and, with coverage levels, NAME_coverage.csv; with
// --per-sample every sample is analysed on its own and the tables hold every
// sample's rows under its label, and its plot shows every sample's curve of
// one order (--order), and --samples-table writes NAME_samples.csv, a row
// per sample; --plot-kind samples or groups draws every sample's estimate
// by its --group-by value instead of curves. With --metadata FILE --assemblage-by COLUMN each value of the
// column is one assemblage of the samples that have it. A plot of the curves (--plot) is drawn by
// the pictures of tavo-cli-plot, so the command itself runs without Qt.

#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/picture_look.h"
#include "tavo/load.h"

namespace CLI {
class App;
}

namespace tavo {

class Pictures;

// The flags as typed; the command reads and checks them itself, so that a
// bad value gets a message naming it and exit status 1.
struct DiversityCommand {
  std::string input;
  std::string data = "abundance";  // or "incidence"
  std::string orders = "0,1,2";
  std::string endpoint;  // empty: twice the sample
  std::string knots = "40";
  std::string sizes;           // empty: the knots
  std::string coverageLevels;  // empty: no coverage-based table
  std::string bootstrap = "200";
  std::string level = "0.95";
  std::string seed = "0";
  std::string out = "temp";
  std::string plotFile;           // empty: no plot
  // size, coverage or completeness; with perSample also samples or groups
  std::string plotKind = "size";
  std::string plotOrder;          // with perSample: the order drawn; empty: the first analysed
  PictureLook look;
  bool perSample = false;       // every sample its own assemblage
  bool commonCoverage = false;  // with perSample or assemblageBy: compare at one coverage
  std::string metadata;         // sample metadata file; empty: none
  std::string assemblageBy;     // metadata column whose values are the assemblages
  std::string groupBy;          // with perSample: metadata column of NAME_samples.csv
  bool samplesTable = false;    // with perSample: write NAME_samples.csv
  // With perSample: print the common coverage of the whole table and stop.
  bool commonCoverageOnly = false;
  std::string commonCoverageLevel;  // with perSample: the common coverage, as printed
  std::string samples;              // with perSample: FIRST:LAST, a shard of the table
  std::string sampleIds;            // with perSample: a file of sample names, a shard
  std::int32_t threads = 0;         // 0: the cores available
  TableOptions tableOptions;        // how a community table INPUT is read
};

// The subcommand, filling command as it is parsed.
CLI::App* AddDiversityCommand(CLI::App& app, DiversityCommand& command);

// Loads, analyses and writes; the log and the summary go to out. The plot
// asked for is drawn by pictures (none in tavo-cli, which hands such a job
// over). Returns the exit status.
int RunDiversityCommand(const DiversityCommand& command, std::FILE* out,
                        Pictures* pictures = nullptr);

}  // namespace tavo
