#pragma once
// What one command of tavo-cli works on: the data set it loaded, the log it
// prints, and after a run what the run left for the pictures and the
// shuffled SAD asked for with it (its settings, the statistics of its last
// output file, its last shuffle). Each command makes one; nothing lives
// beyond the command.

#include <optional>
#include <string>

#include "tavo/load.h"
#include "tavo/message_log.h"
#include "tavo/run.h"

namespace tavo {

struct CommandState {
  // Loads path as the data set, re-creating the trace (kTraceFileName) as
  // every load does. The figures of the data set; none when the load failed
  // (the log says why).
  std::optional<DataSetFigures> Load(const std::string& path, const LoadOptions& options = {});
  const DataSet& Data() const { return data; }
  // What a run left (Accumulate's outcome).
  void NoteRun(AccumulationOutcome&& outcome);

  MessageLog log;
  DataSet data;
  RunSettings settings;
  RunStatistics stats;
  ShuffledTable lastShuffle;
};

}  // namespace tavo
