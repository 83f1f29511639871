#pragma once
// The ".out" report. Its header line carries enough (the data set, the seed
// the file's runs started from, every setting that shaped them) to make the
// same file again; the rest is a table with a row per sample count.
//
// The text is built by pure functions of the tables and G, so a test can
// compare it without touching the disk; WriteOutFile only puts it in place.

#include <cstdint>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/message_log.h"
#include "core/settings.h"
#include "tavo/run_results.h"  // CurveTable, RunStatistics

namespace tavo {

// The version the ".out" header names (tavo/version.h holds the program's,
// the same number, for the API's users).
inline constexpr const char* kOutFileVersion = "3.2";

// One value field of the reports: a blank and, for any finite value, at most
// nine characters ("%9.3f", fewer decimals when wider, "%9.2e" as the last
// resort); a value that is not finite is written "       -1".
std::string FormatValue(double v);

// The ShuffleOption's word in the header; empty for an unknown option.
std::string ShuffleOptionWord(ShuffleMethod option);

// The table of the ".out" report as values: its columns and a row per
// sample count.
CurveTable OutFileTable(const RunStatistics& stats, const RunSettings& settings);

std::string OutFileHeader(const DataSet& data, const RunSettings& settings);
std::string OutFileText(const RunStatistics& stats, const DataSet& data,
                        const RunSettings& settings);

}  // namespace tavo
