#pragma once
// What the window keeps between its commands: the loaded data set and its
// load state, the message log, the settings of the last Run (with the seed
// the next one continues from), what the last Run left for the Graphing
// page (the statistics of its last output file, its last shuffle). Every
// job of the window reads its data set and writes its log here. While a job
// works on the worker, the worker alone touches it (main_window.h).

#include <optional>
#include <string>

#include "tavo/load.h"
#include "tavo/message_log.h"
#include "tavo/run.h"

namespace tavo {

class WindowState {
 public:
  // Loads path as the data set, replacing a loaded one (results and last
  // shuffle included), and re-creates the trace (kTraceFileName) the Runs
  // after it append to. The figures of the loaded data set; none when the
  // load failed (the log says why): then the data set loaded before, its
  // results and its trace stay as they were, since a bad file must not
  // cost the user the survey they were working on.
  std::optional<DataSetFigures> Load(const std::string& path, const LoadOptions& options = {});
  // Takes data, made in memory rather than read from a file, as the loaded
  // data set (clearing a loaded one first); nothing is logged.
  void Adopt(DataSet data);
  // Clears a loaded data set and what its Runs left; not loaded.
  void Clear();

  const DataSet& Data() const { return data_; }
  LoadState State() const { return loadState_; }
  // What a Run left: kRun when it reached its end, kLoaded when it was
  // stopped; its statistics and last shuffle where it made them.
  void NoteRun(AccumulationOutcome&& outcome);

  RunSettings settings;
  MessageLog log;
  RunStatistics stats;
  ShuffledTable lastShuffle;
  // The trace of this data set's Runs could not be written, and a Run said
  // so: the next ones do not say it again.
  bool traceFailureTold = false;

 private:
  DataSet data_;
  LoadState loadState_ = LoadState::kNotLoaded;
};

}  // namespace tavo
