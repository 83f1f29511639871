#pragma once
// One job on a thread of its own, for a front end whose thread must stay
// free meanwhile (a window's event loop). The thread that runs the job is
// that job's thread in the sense of the contract of worker_pool.h: it owns
// what the job owns until the job returns, and makes the job's pools. The
// thread that started it touches none of that until Join has returned;
// anything the two exchange meanwhile goes through what the front end
// relays (an atomic stop request, queued calls), never through the job's
// state.

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace tavo {

class BackgroundThread {
 public:
  BackgroundThread() = default;
  // Waits for a job still working.
  ~BackgroundThread();
  BackgroundThread(const BackgroundThread&) = delete;
  BackgroundThread& operator=(const BackgroundThread&) = delete;

  // Starts job on a new thread; the one before must have been joined.
  // Throws std::system_error when no thread can be started.
  void Start(std::function<void()> job);
  // Whether a job was started and not yet joined (it may have returned).
  bool Started() const { return thread_.joinable(); }
  // Waits at most timeout for the job to return: true once it has (Join
  // then returns at once). A binding's thread uses it to wake now and then
  // for its interpreter's signals while the job works.
  bool WaitFor(std::chrono::milliseconds timeout);
  // Waits for the job to return. Its writes are then visible here; an
  // exception it threw is thrown here.
  void Join();

 private:
  std::thread thread_;
  std::exception_ptr failure_;
  std::mutex mutex_;
  std::condition_variable returned_;
  bool done_ = false;  // under mutex_
};

}  // namespace tavo
