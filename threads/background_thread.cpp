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
  thread_ = std::thread([this, job = std::move(job)] {
    try {
      job();
    } catch (...) {
      failure_ = std::current_exception();
    }
  });
}

void BackgroundThread::Join() {
  if (thread_.joinable()) thread_.join();
  std::exception_ptr failure;
  std::swap(failure, failure_);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tavo
