#pragma once
// What a front end sees of a Run while it is made: the progress of the runs
// (the window's progress bar, tavo-cli's bar on a terminal) and the end of
// each output file's batch (the window shows the results there); and how it
// asks a Run to stop. Every member may be left empty.
//
// The members are called on the thread that makes the Run, which need not be
// the front end's: a window relays them to its own thread.

#include <cstdint>
#include <functional>

namespace tavo {

struct RunObserver {
  // At the start of each batch: the bar runs from 0 to runs.
  std::function<void(std::int32_t runs)> progress_range;
  // After run r of the batch: position r + 1.
  std::function<void(std::int32_t position)> progress_position;
  // Output file f is written and the tables hold its results.
  std::function<void(std::int32_t f)> batch_written;
  // Asked before each run of a batch but the first: true ends the Run there,
  // once the run in progress is done, without writing its output file.
  std::function<bool()> stop_requested;
};

}  // namespace tavo
