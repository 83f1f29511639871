#pragma once
// Reading a survey from a file: a matrix file (.prn), a vector file (.vec),
// a community table (.csv, .tsv, .txt, read as LoadOptions::table says) or
// a microbiome table (BIOM 2.1, BIOM 1.0 or a .qza artifact, told by its
// content), whose observation and sample ids become the species and sample
// names.
// Loading gives a whole DataSet or nothing: the log holds the progress lines
// tavo's front ends show and, after a failure, the reason, with the line and
// column of a bad entry.
//
// The data set keeps the path as given; nothing is written beside the file
// unless LoadOptions::writeQuadratFile asks for the quadrat file.

#include <functional>
#include <optional>
#include <string>

#include "tavo/data_set.h"
#include "tavo/message_log.h"

namespace tavo {

// How a community table is read: its rows are samples unless speciesInRows;
// a missing count (an empty cell, NA, NaN or N/A) is refused unless
// naAsZero reads it as 0.
struct TableOptions {
  bool speciesInRows = false;
  bool naAsZero = false;
  // How the front end's user asks for naAsZero (a flag, a check box), named
  // where a missing count is refused; empty names nothing.
  std::string naAsZeroAsk;
  // Asked, when set and speciesInRows is off, whether the rows are species
  // after all: when the table has more rows than columns of counts and its
  // first column holds names (the window's prompt). True transposes.
  std::function<bool()> askSpeciesInRows;
};

struct LoadOptions {
  // Write the quadrat size/abundance file (its sample sizes and relative
  // abundances, the rows of a vector file) beside a loaded matrix file or
  // community table.
  bool writeQuadratFile = false;
  // How a community table is read; unused for .prn and .vec files.
  TableOptions table;
};

// Reads `path`, which becomes the data set's InputPath. Nothing (the log
// says why) when the file cannot be read.
std::optional<DataSet> LoadDataSet(const std::string& path, const LoadOptions& options,
                                   MessageLog& log);

// What a front end logs around its user's choice of the file to load.
inline constexpr const char* kLoadingInputFile = "Loading input file...\n";
inline constexpr const char* kInputFileLoadCancelled = "..Input file load cancelled\n";
// How the window's user gets missing counts read as 0: the window has no
// such choice, so the refusal points at the ways there are.
inline constexpr const char* kNaAsZeroInWindow =
    "fill the empty cells in, or load the table with tavo-cli --na-as-zero";

// Why a load failed, as a binding raises it: the lines of its log that are
// not progress (tavo opens those with dots), joined by line feeds.
std::string LoadFailureText(const MessageLog& log);

}  // namespace tavo
