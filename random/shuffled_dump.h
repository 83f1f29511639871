#pragma once
// "shuf.prn": the last shuffled table of a batch of runs, written for
// checking the null models by eye. Species absent from the shuffled data are
// left out of every row.

#include <cstdint>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/message_log.h"

namespace tavo {

// The file's text: a title line, "species samples", then one line per
// sample with the cell of every species whose proportion is not 0, each
// followed by a blank.
std::string ShuffledDumpText(const Table& table, std::int32_t Q, std::int32_t S,
                             const std::vector<double>& proportions);

// Writes ShuffledDumpText to path (truncating). A file that cannot be
// opened is reported in the log and the caller goes on: returns false then.
bool WriteShuffledDump(MessageLog& log, const std::string& path, const Table& table, std::int32_t Q,
                       std::int32_t S, const std::vector<double>& proportions);

}  // namespace tavo
