#include "threads/background_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tavo {
namespace {

// The job runs off the starting thread; what it wrote is there after Join,
// and the same object runs the next job once the last was joined.
TEST(BackgroundThread, RunsEachJobOffThisThreadAndHandsItsWritesToJoin) {
  BackgroundThread background;
  std::vector<std::thread::id> ran;
  for (int job = 0; job < 3; ++job) {
    background.Start([&ran] { ran.push_back(std::this_thread::get_id()); });
    EXPECT_TRUE(background.Started());
    background.Join();
    EXPECT_FALSE(background.Started());
  }
  ASSERT_EQ(ran.size(), 3u);
  for (const std::thread::id& id : ran) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(BackgroundThread, AJobsExceptionIsThrownByJoinOnce) {
  BackgroundThread background;
  background.Start([] { throw std::runtime_error("job"); });
  EXPECT_THROW(background.Join(), std::runtime_error);
  bool ran = false;
  background.Start([&ran] { ran = true; });
  EXPECT_NO_THROW(background.Join());
  EXPECT_TRUE(ran);
}

// WaitFor times out while the job works and says so once it has returned,
// also when it threw; a job started later is waited for afresh.
TEST(BackgroundThread, WaitForTellsAWorkingJobFromAReturnedOne) {
  using std::chrono::milliseconds;
  BackgroundThread background;
  std::atomic<bool> release{false};
  background.Start([&release] {
    while (!release) std::this_thread::yield();
    throw std::runtime_error("job");
  });
  EXPECT_FALSE(background.WaitFor(milliseconds(5)));
  release = true;
  EXPECT_TRUE(background.WaitFor(milliseconds(60000)));
  EXPECT_THROW(background.Join(), std::runtime_error);
  release = false;
  background.Start([&release] {
    while (!release) std::this_thread::yield();
  });
  EXPECT_FALSE(background.WaitFor(milliseconds(5)));
  release = true;
  EXPECT_TRUE(background.WaitFor(milliseconds(60000)));
  background.Join();
}

}  // namespace
}  // namespace tavo
