#include "runs/run_pipeline.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

namespace tavo {
namespace {

// Which runs are drawn and which slots are free, under one lock.
class HandOff {
 public:
  explicit HandOff(std::int32_t slots) : lastWalked_(static_cast<std::size_t>(slots), -1) {}

  std::int32_t Slots() const { return static_cast<std::int32_t>(lastWalked_.size()); }
  std::int32_t SlotOf(std::int32_t run) const { return run % Slots(); }

  // Whether run's slot is free (or the batch failed), without waiting.
  bool SlotReady(std::int32_t run) {
    std::lock_guard lock(mutex_);
    return Ready(run);
  }
  // Waits until run's slot is free; returns the walks ended so far, or -1
  // when the batch failed.
  std::int32_t AwaitSlot(std::int32_t run) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return Ready(run); });
    return failed_ ? -1 : walked_;
  }
  // Waits until run is drawn; false when the batch failed or stopped
  // before it.
  bool AwaitDrawn(std::int32_t run) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return failed_ || stopped_ || drawn_ > run; });
    return !failed_ && drawn_ > run;
  }
  void Drawn(std::int32_t run) {
    Update([&] { drawn_ = run + 1; });
  }
  void Walked(std::int32_t run) {
    Update([&] {
      lastWalked_[SlotOf(run)] = run;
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
  bool Ready(std::int32_t run) const {
    return failed_ || run < Slots() || lastWalked_[SlotOf(run)] == run - Slots();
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
  std::vector<std::int32_t> lastWalked_;  // per slot: the last run walked in it
  std::int32_t drawn_ = 0;                // runs drawn
  std::int32_t walked_ = 0;               // walks ended
  bool failed_ = false;
  bool stopped_ = false;  // no run is drawn after those drawn
};

bool StopBefore(const RunPipelineSteps& steps, std::int32_t run) {
  return steps.stop && steps.stop(run);
}

bool RunInTurn(std::int32_t runs, const RunPipelineSteps& steps) {
  for (std::int32_t r = 0; r < runs; ++r) {
    if (StopBefore(steps, r)) return false;
    steps.draw(r, 0);
    steps.walk(r, 0, 0);
    steps.progress(r + 1);
  }
  return true;
}

}  // namespace

std::int32_t PipelineSlots(const WorkerPool& pool) {
  return pool.Helpers() == 0 ? 1 : pool.Threads() + 1;
}

bool RunPipeline(WorkerPool& pool, std::int32_t runs, const RunPipelineSteps& steps) {
  if (pool.Helpers() == 0) return RunInTurn(runs, steps);
  HandOff handOff(PipelineSlots(pool));
  pool.Start(runs, [&](std::int32_t r, std::int32_t thread) {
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
    for (; reported < done; ++reported) steps.progress(reported + 1);
  };
  std::exception_ptr drawFailure;
  std::int32_t drawn = 0;
  for (; drawn < runs; ++drawn) {
    const std::int32_t r = drawn;
    // While the slots are all taken, a drawn run is walked here rather than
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
  return drawn == runs;
}

}  // namespace tavo
