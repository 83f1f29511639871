#pragma once
// Work off a front end's own thread: a window whose event loop must stay
// free, or a binding that must keep hearing its interpreter's signals, runs
// a job on a BackgroundThread. The thread that runs the job is that job's
// thread: it owns what the job owns until the job returns, and makes the
// job's pools. The thread that started it touches none of that until Join
// has returned; anything the two exchange meanwhile goes through what the
// front end relays (an atomic stop request, queued calls), never through
// the job's state. Nothing here changes a computation's results.

#include <chrono>
#include <functional>
#include <memory>

namespace tavo {

class BackgroundThread {
 public:
  BackgroundThread();
  // Waits for a job still working.
  ~BackgroundThread();
  BackgroundThread(const BackgroundThread&) = delete;
  BackgroundThread& operator=(const BackgroundThread&) = delete;

  // Starts job on a new thread; the one before must have been joined.
  // Throws std::system_error when no thread can be started.
  void Start(std::function<void()> job);
  // Whether a job was started and not yet joined (it may have returned).
  bool Started() const;
  // Waits at most timeout for the job to return: true once it has (Join
  // then returns at once). A binding's thread uses it to wake now and then
  // for its interpreter's signals while the job works.
  bool WaitFor(std::chrono::milliseconds timeout);
  // Waits for the job to return. Its writes are then visible here; an
  // exception it threw is thrown here.
  void Join();

 private:
  // The thread and what its job hands back, kept in the threading layer.
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tavo
