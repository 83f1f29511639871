#pragma once
// The run loop's own hooks: the progress of the runs, the end of each
// output file's batch, and whether to stop. tavo::Accumulate (api/run.cpp)
// relays them to the one tavo::Observer of the API and to its output's
// report hook; nothing above the API sees this type. Every member may be
// left empty.
//
// The members are called on the thread that makes the Run.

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
