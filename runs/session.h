#pragma once
// What a front end keeps between its commands: the loaded data set and its
// load state, the settings of the last Run, the message log, the debug
// file, the random generator, the two result tables and the last shuffle of
// a Run. The main window and tavo-cli each own one; a test makes a fresh
// one. The computation takes from it only what each step needs (run_loop.h).

#include <cstdint>
#include <optional>
#include <string>

#include "core/dataset.h"
#include "core/debug_file.h"
#include "core/input_file.h"
#include "core/message_log.h"
#include "core/settings.h"
#include "random/null_models.h"
#include "random/random_generator.h"
#include "runs/result_records.h"
#include "runs/run_loop.h"

namespace tavo {

class Session {
 public:
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() { Clear(); }

  // Loads path as the data set (clearing a loaded one first, result tables
  // and last shuffle included, also when the new one then fails). The
  // figures of the loaded data set, for the front end to show; none when
  // the load failed (the log says why).
  std::optional<DataSetFigures> Load(const std::string& path, const LoadOptions& options = {});
  // Takes data, made in memory rather than read from a file, as the loaded
  // data set (clearing a loaded one first); nothing is logged.
  void Adopt(DataSet data);
  // Clears a loaded data set and empties the result tables; not loaded.
  void Clear();

  const DataSet& Data() const { return data_; }
  LoadState State() const { return loadState_; }
  // After a Run: kRun when it reached its end, kLoaded when it was stopped.
  void NoteRun(const RunOutcome& outcome);

  RunTools Tools() { return {log, debug, random, threads}; }
  RunTables Tables() { return {results, stats, lastShuffle}; }

  // The settings the last Run was asked for, as validation returned them
  // (also when a check then failed), with the seed the next Run continues
  // from.
  RunSettings settings;
  MessageLog log;
  DebugFile debug;
  RandomGenerator random;
  RunResults results;
  RunStatistics stats;
  std::int32_t threads = 0;  // of a Run, 0 for the cores available
  ShuffledTable lastShuffle;

 private:
  DataSet data_;
  LoadState loadState_ = LoadState::kNotLoaded;
};

}  // namespace tavo
