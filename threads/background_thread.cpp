/*
 * Runs one job on its own thread, keeping any exception until Join rethrows it, while a flag under
 * a mutex lets WaitFor time out.
 */
#include "threads/background_thread.h"

#include <cassert>
#include <utility>

namespace tavo {

BackgroundThread::~BackgroundThread() {
  if (thread_.joinable()) thread_.join();
}

void BackgroundThread::Start(std::function<void()> job) {
  assert(!thread_.joinable());
  failure_ = nullptr;
  done_ = false;
  thread_ = std::thread([this, job = std::move(job)] {
    try {
      job();
    } catch (...) {
      failure_ = std::current_exception();
    }
    {
      // Setting the flag under the lock keeps a waiter from missing it between its test and its
      // sleep.
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    returned_.notify_all();
  });
}

bool BackgroundThread::WaitFor(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  return returned_.wait_for(lock, timeout, [this] { return done_; });
}

void BackgroundThread::Join() {
  if (thread_.joinable()) thread_.join();
  std::exception_ptr failure;
  // Emptying the member means a second Join throws nothing.
  std::swap(failure, failure_);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tavo
