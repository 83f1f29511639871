#pragma once
// The runs of a batch as a pipeline: every draw on the job's thread, in run
// order (the draws fix the results), and the walks of the drawn runs on the
// pool's helpers meanwhile.
//
// Threading contract, beside the pool's own (worker_pool.h):
// - The job's thread calls draw(r, slot) for r = 0, 1, ... in order. It owns
//   the slot's buffers from the moment the slot is free until draw returns;
//   then it hands them to the walk of run r.
// - A thread of the pool calls walk(r, slot, thread) once run r is drawn; it
//   owns the slot's buffers until walk returns, and then the slot is free
//   again. The job's thread walks too: a drawn run while the helpers hold
//   every slot, and the runs left after the last draw.
// - There are slots enough for every thread to walk a run while one more
//   waits drawn: a slot is drawn into again only after the walk of the run
//   before in it ended. Nothing else crosses between the threads: each walk
//   writes only its own run's records and slot, and reads what stays
//   unchanged for the job.
// - progress(done) is called on the job's thread with the number of walks
//   ended, each number once and in increasing order, the last being runs
//   (or, after a stop, the runs drawn).
// - stop(r), when set, is asked on the job's thread before run r is drawn;
//   true ends the batch there: the runs drawn are walked, no other is.

#include <cstdint>
#include <functional>

#include "runs/worker_pool.h"

namespace tavo {

struct RunPipelineSteps {
  std::function<void(std::int32_t run, std::int32_t slot)> draw;
  std::function<void(std::int32_t run, std::int32_t slot, std::int32_t thread)> walk;
  std::function<void(std::int32_t done)> progress;
  std::function<bool(std::int32_t run)> stop;
};

// The slots a pipeline over this pool needs: one per thread and one more
// (one, without helpers).
std::int32_t PipelineSlots(const WorkerPool& pool);

// Without helpers each run is drawn and walked in turn on this thread. An
// exception of a draw or a walk ends the batch and is thrown here, after
// every walk begun has ended. False when stopped.
bool RunPipeline(WorkerPool& pool, std::int32_t runs, const RunPipelineSteps& steps);

}  // namespace tavo
