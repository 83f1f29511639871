#pragma once
// The "compare" command of tavo-cli: the similarity of the samples of a
// loaded survey, allowing for unseen species. Every sample (row) is an
// assemblage, or with --metadata FILE --assemblage-by COLUMN every value of
// the column (abundance pools the group's counts; incidence takes its
// samples as sampling units). It logs a summary and writes NAME_beta.csv
// and a NAME_MEASURE.dist.tsv per asked measure; --plot FILE draws a heat
// map of one measure.

#include <cstdio>
#include <string>

#include "tavo/load.h"  // TableOptions

namespace CLI {
class App;
}

namespace tavo {

class Pictures;

// The flags as typed; the command reads and checks them itself.
struct CompareCommand {
  std::string input;
  std::string data = "abundance";  // or "incidence"
  std::string measures = "morisita_horn";
  std::string bootstrap;  // empty: 200, or 0 above 100 assemblages
  std::string level = "0.95";
  std::string seed = "0";
  std::string out = "temp";
  std::string threads = "0";
  std::string metadata;             // sample metadata file; empty: none
  std::string assemblageBy;         // metadata column whose values are the assemblages
  bool observed = false;            // distance matrices of the observed values
  std::string plotFile;             // --plot FILE: the heat map; empty: none
  std::string plotMeasure;          // the heat map's measure; empty: the first asked
  std::string plotOrder = "input";  // or "clustered"
  TableOptions tableOptions;
};

CLI::App* AddCompareCommand(CLI::App& app, CompareCommand& command);

// Loads, compares and writes; the log and the summary go to out. Returns
// the exit status. The heat map needs pictures (tavo-cli-plot).
int RunCompareCommand(const CompareCommand& command, std::FILE* out, Pictures* pictures);

}  // namespace tavo
