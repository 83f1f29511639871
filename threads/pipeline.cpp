#include "threads/pipeline.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

namespace tavo {
namespace {

// Which items are drawn and which slots are free, under one lock.
class HandOff {
 public:
  explicit HandOff(std::int32_t slots) : lastWalked_(static_cast<std::size_t>(slots), -1) {}

  std::int32_t Slots() const { return static_cast<std::int32_t>(lastWalked_.size()); }
  std::int32_t SlotOf(std::int32_t item) const { return item % Slots(); }

  // Whether item's slot is free (or the pipeline failed), without waiting.
  bool SlotReady(std::int32_t item) {
    std::lock_guard lock(mutex_);
    return Ready(item);
  }
  // Waits until item's slot is free; returns the walks ended so far, or -1
  // when the pipeline failed.
  std::int32_t AwaitSlot(std::int32_t item) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return Ready(item); });
    return failed_ ? -1 : walked_;
  }
  // Waits until item is drawn; false when the pipeline failed or stopped
  // before it.
  bool AwaitDrawn(std::int32_t item) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return failed_ || stopped_ || drawn_ > item; });
    return !failed_ && drawn_ > item;
  }
  void Drawn(std::int32_t item) {
    Update([&] { drawn_ = item + 1; });
  }
  void Walked(std::int32_t item) {
    Update([&] {
      lastWalked_[SlotOf(item)] = item;
      ++walked_;
    });
  }
  void Fail() {
    Update([&] { failed_ = true; });
  }
  void Stop() {
    Update([&] { stopped_ = true; });
  }

 private:
  bool Ready(std::int32_t item) const {
    return failed_ || item < Slots() || lastWalked_[SlotOf(item)] == item - Slots();
  }

  template <class Change>
  void Update(Change change) {
    {
      std::lock_guard lock(mutex_);
      change();
    }
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::int32_t> lastWalked_;  // per slot: the last item walked in it
  std::int32_t drawn_ = 0;                // items drawn
  std::int32_t walked_ = 0;               // walks ended
  bool failed_ = false;
  bool stopped_ = false;  // no item is drawn after those drawn
};

bool StopBefore(const RunPipelineSteps& steps, std::int32_t item) {
  return steps.stop && steps.stop(item);
}

bool RunInTurn(std::int32_t items, const RunPipelineSteps& steps) {
  for (std::int32_t r = 0; r < items; ++r) {
    if (StopBefore(steps, r)) return false;
    steps.draw(r, 0);
    steps.walk(r, 0, 0);
    if (steps.progress) steps.progress(r + 1);
  }
  return true;
}

}  // namespace

std::int32_t PipelineSlots(const WorkerPool& pool) {
  return pool.Helpers() == 0 ? 1 : pool.Threads() + 1;
}

bool RunPipeline(WorkerPool& pool, std::int32_t items, const RunPipelineSteps& steps) {
  if (pool.Helpers() == 0) return RunInTurn(items, steps);
  HandOff handOff(PipelineSlots(pool));
  pool.Start(items, [&](std::int32_t r, std::int32_t thread) {
    if (!handOff.AwaitDrawn(r)) return;
    try {
      steps.walk(r, handOff.SlotOf(r), thread);
    } catch (...) {
      handOff.Fail();
      throw;
    }
    handOff.Walked(r);
  });
  std::int32_t reported = 0;
  auto report = [&](std::int32_t done) {
    for (; reported < done; ++reported)
      if (steps.progress) steps.progress(reported + 1);
  };
  std::exception_ptr drawFailure;
  std::int32_t drawn = 0;
  for (; drawn < items; ++drawn) {
    const std::int32_t r = drawn;
    // While the slots are all taken, a drawn item is walked here rather than
    // waited for: walks that outlast draws keep every thread busy.
    while (!handOff.SlotReady(r) && pool.CallHere(r)) {
    }
    const std::int32_t done = handOff.AwaitSlot(r);
    if (done < 0) break;
    report(done);
    if (StopBefore(steps, r)) {
      handOff.Stop();
      break;
    }
    try {
      steps.draw(r, handOff.SlotOf(r));
    } catch (...) {
      drawFailure = std::current_exception();
      handOff.Fail();
      break;
    }
    handOff.Drawn(r);
  }
  pool.Finish();  // walks what is left here; throws a walk's failure
  if (drawFailure) std::rethrow_exception(drawFailure);
  report(drawn);
  return drawn == items;
}

}  // namespace tavo
