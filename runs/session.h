#pragma once
// One working session of tavo: the global record G with its load state, the
// message log, the debug file, the random generator and the two result
// tables. The main window and tavo-cli each own one; a test makes a fresh
// one. Everything the core computes is reached from here by reference.
//
// The fitting routines' state (FitOk) is not kept here: every fit to the
// mean curve gets a FittingState of its own, so that the fits at different
// sample counts can run side by side.

#include <cstdint>
#include <string>

#include "core/dataset.h"
#include "core/debug_file.h"
#include "core/message_log.h"
#include "random/random_generator.h"
#include "runs/result_records.h"

namespace tavo {

struct Session {
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() { Clear(); }

  // Loads path as the data set (clearing a loaded one first, result tables
  // included). The Actions page's status label text lands in statusLabel.
  bool Load(const std::string& path);
  // Clears a loaded data set and empties the result tables; state 0.
  void Clear();

  GlobalRecord G{};
  LoadState loadState = kNotLoaded;
  MessageLog log;
  DebugFile debug;
  RandomGenerator random;
  RunResults results;
  RunStatistics stats;
  std::string statusLabel;
  // Threads of a Run, 0 for the cores available. Any number gives the same
  // results: only the draws fix them, and they stay on the Run's thread.
  std::int32_t threads = 0;
};

}  // namespace tavo
