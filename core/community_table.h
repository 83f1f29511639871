#pragma once
// Community tables as ecologists keep them: a samples x species table of
// counts saved from a spreadsheet, from R (write.csv, write.table) or from
// pandas (to_csv), with comma, semicolon or tab delimiters.
//
// The layout is read from the table itself:
// - a header row of species names is there when a cell of the first row
//   (past its first cell) is quoted or is neither a number nor missing;
// - a first column of sample names is there when the header is one cell
//   shorter than the rows (write.table), when the header's first cell is
//   empty (write.csv, to_csv), or when the first cell of a row is quoted or
//   is neither a number nor missing.
// Names that are bare numbers therefore need quotes to be taken as names.
// Rows are samples unless the options say that they are species.
//
// Every count must be a whole number from 0 to 2147483647; "3.0" and "1e+05"
// are whole numbers (R and pandas write counts so), "2.5" and "-1" are not,
// nor is "1.000" (which might be one thousand with a thousands separator).
// A missing count (an empty cell, NA, NaN or N/A) is refused unless the
// options read it as 0. Refusals name the line of the file and the column
// (the cell's place in its row, from 1, as a spreadsheet numbers columns).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dataset.h"
#include "core/message_log.h"
#include "tavo/load.h"  // TableOptions

namespace tavo {

struct CommunityTable {
  Table matrix;                           // one row per sample, one column per species
  std::vector<std::string> sampleNames;   // empty when the table names no samples
  std::vector<std::string> speciesNames;  // empty when the table names no species
  std::int64_t missingCounts = 0;         // cells read as 0 under naAsZero
};

// Whether the path names a community table: its last three characters, in
// any case, are "csv", "tsv" or "txt".
bool IsCommunityTablePath(const std::string& path);

// Reads text (the whole file) into table. False, with the reason logged
// (line and column where there is one), when the text is no table of
// counts; table is then left empty. A table of no individuals is left to
// the totals, which refuse it as they refuse such a matrix file.
bool ReadCommunityTable(std::string_view text, const TableOptions& options, CommunityTable& table,
                        MessageLog& log);

}  // namespace tavo
