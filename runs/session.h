#pragma once
// One working session of tavo: the global record G with its load state, the
// message log, the debug file, the random generator, the two result tables
// and the last shuffle of a Run. The main window and tavo-cli each own one;
// a test makes a fresh one. Everything the core computes is reached from
// here by reference.
//
// The fitting routines' state (FitOk) is not kept here: every fit to the
// mean curve gets a FittingState of its own (see estimators/fitting_state.h).

#include <cstdint>
#include <optional>
#include <string>

#include "core/community_table.h"
#include "core/dataset.h"
#include "core/debug_file.h"
#include "core/message_log.h"
#include "random/null_models.h"
#include "random/random_generator.h"
#include "runs/result_records.h"

namespace tavo {

struct Session {
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() { Clear(); }

  // Loads path as the data set (clearing a loaded one first, result tables
  // and last shuffle included). The figures of the loaded data set, for the
  // front end to show; none when the load failed (the log says why).
  // tableOptions apply to community tables (.csv, .tsv, .txt) only.
  std::optional<DataSetFigures> Load(const std::string& path,
                                     const TableOptions& tableOptions = {});
  // Clears a loaded data set and empties the result tables; state 0.
  void Clear();

  GlobalRecord G{};
  LoadState loadState = kNotLoaded;
  MessageLog log;
  DebugFile debug;
  RandomGenerator random;
  RunResults results;
  RunStatistics stats;
  // Threads of a Run, 0 for the cores available. Any number gives the same
  // results: only the draws fix them, and they stay on the Run's thread.
  std::int32_t threads = 0;
  // The table and figures of the last shuffle of the last Run: "shuf.prn"
  // and the "Shuffled SAD" show it.
  ShuffledTable lastShuffle;

 private:
  void EmptyResults();
};

}  // namespace tavo
