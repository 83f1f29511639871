/*
 * Fills the state one command works on: Load restarts the trace and moves the table in only once
 * parsing has succeeded, and NoteRun takes over a run's settings, statistics and last shuffle.
 */
#include "cli/command_state.h"

#include <utility>

namespace tavo {

std::optional<DataSetFigures> CommandState::Load(const std::string& path,
                                                 const LoadOptions& options) {
  std::optional<DataSet> loaded = LoadDataSet(path, options, log);
  if (!loaded) return std::nullopt;
  data = std::move(*loaded);
  StartTraceFile(kTraceFileName);
  LogPrintf(log, "Loaded input file %s.\n", data.InputPath.c_str());
  return FiguresOf(data);
}

void CommandState::NoteRun(AccumulationOutcome&& outcome) {
  settings = outcome.settings;
  stats = std::move(outcome.statistics);
  lastShuffle = std::move(outcome.lastShuffle);
}

}  // namespace tavo
