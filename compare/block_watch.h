#pragma once
// How a comparison reports its progress and hears a stop across the
// threads of its pool. Its units of work are blocks: a row of pairs of a
// block of bootstrap replicates (and each assemblage's draws for it), a
// tile of pairs, a replicate of the N-assemblage bootstrap.
//
// Threads: only the job's thread (the pool's last thread index) talks to
// the observer, as the pool's contract has it: after each unit it finished
// itself it tells how many units every thread has finished, and asks
// whether to stop. Every other thread only reads the flag it sets, and a
// unit that begins after the flag is set does nothing. The flag and the
// count are atomics; nothing else crosses. So the observer is called one
// call at a time, and how often it is called changes no result.

#include <atomic>
#include <cstdint>

#include "tavo/observer.h"

namespace tavo {

class BlockWatch {
 public:
  BlockWatch(const Observer& observer, std::int64_t total, std::int32_t jobThread)
      : observer_(observer), total_(total), jobThread_(jobThread) {}

  // A unit ended on thread (cut short, once stopped: then not told).
  void Done(std::int32_t thread) {
    const std::int64_t done = done_.fetch_add(1, std::memory_order_relaxed) + 1;
    if (thread != jobThread_ || Stopped()) return;
    observer_.Progressed(WorkUnit::kPairBlock, done, total_);
    Poll(thread);
  }
  void DoneHere() { Done(jobThread_); }
  // Asked within a long unit: on the job's thread, asks the observer.
  bool Poll(std::int32_t thread) {
    if (thread == jobThread_ && !Stopped() && observer_.StopRequested())
      stopped_.store(true, std::memory_order_relaxed);
    return Stopped();
  }
  bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }

 private:
  const Observer& observer_;
  const std::int64_t total_;
  const std::int32_t jobThread_;
  std::atomic<std::int64_t> done_{0};
  std::atomic<bool> stopped_{false};
};

}  // namespace tavo
