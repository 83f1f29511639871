#include "threads/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "threads/pipeline.h"

namespace tavo {
namespace {

// Pools of 1 thread (no helpers, all on the caller), 2 and 4 threads.
class PoolSizes : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(PoolSizes, ForEachCallsEveryIndexOnceInEveryPhase) {
  WorkerPool pool(GetParam());
  for (std::int32_t n : {0, 1, 7, 200}) {
    std::vector<std::atomic<int>> calls(static_cast<std::size_t>(n));
    pool.ForEach(n, [&](std::int32_t i, std::int32_t helper) {
      ASSERT_GE(helper, 0);
      ASSERT_LT(helper, pool.Threads());
      ++calls[static_cast<std::size_t>(i)];
    });
    for (const auto& c : calls) EXPECT_EQ(c.load(), 1);
  }
}

// The job's thread is one of the pool's threads: while a helper is held up
// by a call, Finish makes the other calls on the job's thread.
TEST_P(PoolSizes, TheJobsThreadMakesTheCallsAHeldUpHelperLeaves) {
  WorkerPool pool(GetParam());
  EXPECT_EQ(pool.Threads(), pool.Helpers() + 1);
  constexpr std::int32_t kCalls = 40;
  std::atomic<int> made{0};
  std::atomic<bool> heldUpTooLong{false};
  pool.ForEach(kCalls, [&](std::int32_t, std::int32_t thread) {
    if (thread < pool.Helpers()) {
      // A helper's call waits until the other calls are made, or gives up.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (made.load() < kCalls - pool.Helpers()) {
        if (std::chrono::steady_clock::now() > deadline) {
          heldUpTooLong = true;
          break;
        }
        std::this_thread::yield();
      }
    }
    ++made;
  });
  EXPECT_EQ(made.load(), kCalls);
  EXPECT_FALSE(heldUpTooLong.load());
}

TEST_P(PoolSizes, AFailedCallIsThrownAtFinishAndThePoolServesOn) {
  WorkerPool pool(GetParam());
  EXPECT_THROW(pool.ForEach(50,
                            [](std::int32_t i, std::int32_t) {
                              if (i == 3) throw std::runtime_error("call 3");
                            }),
               std::runtime_error);
  std::atomic<int> calls{0};
  pool.ForEach(10, [&](std::int32_t, std::int32_t) { ++calls; });
  EXPECT_EQ(calls.load(), 10);
}

// Every walk sees its own run's draw in its slot, never a later one that
// reused the slot, and a slot is drawn into again only once the walk of the
// run before in it has ended; progress counts the walks once each, in order.
TEST_P(PoolSizes, PipelineWalksEachRunAfterItsDrawAndBeforeItsSlotIsReused) {
  WorkerPool pool(GetParam());
  constexpr std::int32_t kRuns = 300;
  std::vector<std::int32_t> slots(static_cast<std::size_t>(PipelineSlots(pool)), -1);
  std::vector<std::int32_t> seen(kRuns, -1), progress;
  RunPipelineSteps steps;
  steps.draw = [&](std::int32_t r, std::int32_t slot) {
    if (slots[slot] >= 0) {
      EXPECT_EQ(seen[slots[slot]], slots[slot]);
    }
    slots[slot] = r;
  };
  steps.walk = [&](std::int32_t r, std::int32_t slot, std::int32_t) { seen[r] = slots[slot]; };
  steps.progress = [&](std::int32_t done) { progress.push_back(done); };
  RunPipeline(pool, kRuns, steps);
  for (std::int32_t r = 0; r < kRuns; ++r) EXPECT_EQ(seen[r], r);
  ASSERT_EQ(progress.size(), static_cast<std::size_t>(kRuns));
  for (std::int32_t i = 0; i < kRuns; ++i) EXPECT_EQ(progress[i], i + 1);
}

// A failure ends the batch: the draws stop in order at the failed one, and
// the failure reaches the caller only once every walk begun has ended.
TEST_P(PoolSizes, PipelineEndsOnAFailedDrawOrWalk) {
  WorkerPool pool(GetParam());
  RunPipelineSteps steps;
  steps.progress = [](std::int32_t) {};
  std::atomic<int> walking{0};
  const auto walk = [&](std::int32_t r, bool fail) {
    ++walking;
    std::this_thread::yield();
    --walking;
    if (fail && r == 20) throw std::runtime_error("walk");
  };
  std::vector<std::int32_t> drawn;
  steps.walk = [&](std::int32_t r, std::int32_t, std::int32_t) { walk(r, false); };
  steps.draw = [&](std::int32_t r, std::int32_t) {
    drawn.push_back(r);
    if (r == 20) throw std::runtime_error("draw");
  };
  EXPECT_THROW(RunPipeline(pool, 100, steps), std::runtime_error);
  EXPECT_EQ(walking.load(), 0);
  ASSERT_EQ(drawn.size(), 21u);
  for (std::int32_t r = 0; r <= 20; ++r) EXPECT_EQ(drawn[r], r);
  drawn.clear();
  steps.draw = [&](std::int32_t r, std::int32_t) { drawn.push_back(r); };
  steps.walk = [&](std::int32_t r, std::int32_t, std::int32_t) { walk(r, true); };
  EXPECT_THROW(RunPipeline(pool, 100, steps), std::runtime_error);
  EXPECT_EQ(walking.load(), 0);
  ASSERT_GE(drawn.size(), 21u);
  for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], static_cast<int>(i));
}

INSTANTIATE_TEST_SUITE_P(Threads, PoolSizes, ::testing::Values(1, 2, 4));

}  // namespace
}  // namespace tavo
