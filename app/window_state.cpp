/*
 * Moves the window's data between not loaded, loaded and run: Load hands a good data set to Adopt,
 * which calls Clear before taking it, and NoteRun then folds in each run's outcome.
 */
#include "app/window_state.h"

#include <utility>

namespace tavo {

std::optional<DataSetFigures> WindowState::Load(const std::string& path,
                                                const LoadOptions& options) {
  std::optional<DataSet> loaded = LoadDataSet(path, options, log);
  if (!loaded) return std::nullopt;
  Adopt(std::move(*loaded));
  // The path comes from data_ because loaded was moved from above.
  LogPrintf(log, "Loaded input file %s.\n", data_.InputPath.c_str());
  return FiguresOf(data_);
}

void WindowState::Adopt(DataSet data) {
  Clear();
  data_ = std::move(data);
  StartTraceFile(kTraceFileName);
  traceFailureTold = false;
  loadState_ = LoadState::kLoaded;
}

void WindowState::Clear() {
  if (loadState_ == LoadState::kNotLoaded) return;
  data_ = {};
  stats = {};
  lastShuffle = {};
  loadState_ = LoadState::kNotLoaded;
}

void WindowState::NoteRun(AccumulationOutcome&& outcome) {
  if (outcome.status == AccumulationStatus::kRefused) return;
  traceFailureTold |= outcome.traceFailed;
  stats = std::move(outcome.statistics);
  // After a stopped run the statistics are new but lastShuffle is still the earlier one.
  if (outcome.status == AccumulationStatus::kOk ||
      outcome.status == AccumulationStatus::kWriteFailed)
    lastShuffle = std::move(outcome.lastShuffle);
  // kWriteFailed matches neither branch, so a state of kRun stays kRun.
  if (outcome.status == AccumulationStatus::kOk)
    loadState_ = LoadState::kRun;
  else if (outcome.status == AccumulationStatus::kStopped)
    loadState_ = LoadState::kLoaded;
}

}  // namespace tavo
