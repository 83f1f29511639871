/*
 * Carries a session through its load states: Load and Adopt clear the old data before opening
 * debug for the new, and NoteRun records how a Run ended.
 */
#include "runs/session.h"

#include "core/dataset_ops.h"
#include "runs/result_tables.h"

namespace tavo {

std::optional<DataSetFigures> Session::Load(const std::string& path, const LoadOptions& options) {
  Clear();
  std::optional<DataSet> loaded = LoadDataSet(path, options, log);
  if (!loaded) return std::nullopt;
  data_ = std::move(*loaded);
  debug.Open();
  loadState_ = LoadState::kLoaded;
  LogPrintf(log, "Loaded input file %s.\n", data_.InputPath.c_str());
  return FiguresOf(data_);
}

void Session::Adopt(DataSet data) {
  Clear();
  data_ = std::move(data);
  debug.Open();
  loadState_ = LoadState::kLoaded;
}

void Session::Clear() {
  // A second Clear does nothing, so Load, Adopt and the destructor can call it in any state.
  if (loadState_ == LoadState::kNotLoaded) return;
  debug.Close();
  data_ = {};
  ClearResults(results, stats);
  lastShuffle = {};
  loadState_ = LoadState::kNotLoaded;
}

void Session::NoteRun(const RunOutcome& outcome) {
  // An outcome neither ok nor stopped leaves the state as it was.
  if (outcome.ok)
    loadState_ = LoadState::kRun;
  else if (outcome.stopped)
    loadState_ = LoadState::kLoaded;
}

}  // namespace tavo
