#pragma once
// Items whose inputs must be drawn in order and whose work may run in any:
// every draw on the job's thread, in item order (the draws fix the
// results), and the walks of the items drawn on the pool's helpers
// meanwhile. The runs of the run loop and the replicates of a bootstrap
// are made so.
//
// The order of the steps, beside the pool's contract (worker_pool.h):
// - The job's thread calls draw(r, slot) for r = 0, 1, ... in order. It owns
//   the slot's buffers from the moment the slot is free until draw returns;
//   then it hands them to the walk of item r: draw(r) happens before walk(r).
// - A thread of the pool calls walk(r, slot, thread) once item r is drawn;
//   it owns the slot's buffers until walk returns, and then the slot is free
//   again. The job's thread walks too: a drawn item while the helpers hold
//   every slot, and the items left after the last draw.
// - There are slots enough for every thread to walk an item while one more
//   waits drawn: a slot is drawn into again only after the walk of the item
//   before in it ended. Nothing else crosses between the threads: each walk
//   writes only its own item's records and slot, and reads what stays
//   unchanged for the job.
// - progress(done), when set, is called on the job's thread with the number
//   of walks ended, each number once and in increasing order, the last
//   being the items (or, after a stop, the items drawn).
// - stop(r), when set, is asked on the job's thread before item r is drawn;
//   true ends the pipeline there: the items drawn are walked, no other is.

#include <cstdint>
#include <functional>

#include "threads/worker_pool.h"

namespace tavo {

struct RunPipelineSteps {
  std::function<void(std::int32_t item, std::int32_t slot)> draw;
  std::function<void(std::int32_t item, std::int32_t slot, std::int32_t thread)> walk;
  std::function<void(std::int32_t done)> progress;
  std::function<bool(std::int32_t item)> stop;
};

// The slots a pipeline over this pool needs: one per thread and one more
// (one, without helpers).
std::int32_t PipelineSlots(const WorkerPool& pool);

// Without helpers each item is drawn and walked in turn on this thread. An
// exception of a draw or a walk ends the pipeline and is thrown here, after
// every walk begun has ended. False when stopped.
bool RunPipeline(WorkerPool& pool, std::int32_t items, const RunPipelineSteps& steps);

}  // namespace tavo
