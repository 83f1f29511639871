/*
 * Runs one job on its own thread and carries its exception back to the thread that joins. Start
 * launches the job, WaitFor watches for its end with a time limit, and Join collects the thread
 * and rethrows what the job threw. They share a State that the running thread uses by reference,
 * so it must outlive that thread.
 */
#include "threads/background_thread.h"

#include <cassert>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace tavo {

struct BackgroundThread::State {
  std::thread thread;
  std::exception_ptr failure;  // written by the job's thread before done
  std::mutex mutex;
  std::condition_variable returned;
  bool done = false;  // under mutex
};

BackgroundThread::BackgroundThread() : state_(std::make_unique<State>()) {}

BackgroundThread::~BackgroundThread() {
  // Destroying a joinable std::thread terminates the program. A failure not yet collected by Join
  // is dropped here.
  if (state_->thread.joinable()) state_->thread.join();
}

void BackgroundThread::Start(std::function<void()> job) {
  State& s = *state_;
  // A previous job must be joined first: assigning over a joinable std::thread also terminates.
  assert(!s.thread.joinable());
  s.failure = nullptr;
  s.done = false;
  s.thread = std::thread([&s, job = std::move(job)] {
    try {
      job();
    } catch (...) {
      s.failure = std::current_exception();
    }
    {
      const std::lock_guard<std::mutex> lock(s.mutex);
      s.done = true;
    }
    s.returned.notify_all();
  });
}

bool BackgroundThread::Started() const { return state_->thread.joinable(); }

bool BackgroundThread::WaitFor(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(state_->mutex);
  // The predicate covers spurious wakeups and a job that ended before the wait began.
  return state_->returned.wait_for(lock, timeout, [this] { return state_->done; });
}

void BackgroundThread::Join() {
  if (state_->thread.joinable()) state_->thread.join();
  std::exception_ptr failure;
  // Emptying the stored failure means a second Join does not throw it again.
  std::swap(failure, state_->failure);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tavo
