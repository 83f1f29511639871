/*
 * Runs numbered calls on helper threads and on the thread that owns the pool. Start publishes the
 * work, its count and a new phase number under mutex_ and wakes the helpers; they and the owner,
 * through CallHere and Finish, draw indices from the shared next_ until none is left. Finish then
 * waits for busy_ to fall to 0, and the next Start must come after it. Without helpers, Start
 * makes the calls itself and Finish only rethrows what was caught.
 */
#include "threads/worker_pool.h"

#include <algorithm>
#include <limits>
#include <system_error>

#ifdef __linux__
#include <sched.h>
#endif

namespace tavo {

namespace {
constexpr std::int32_t kEveryCall = std::numeric_limits<std::int32_t>::max();
}  // namespace

std::int32_t AvailableCores() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  return static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

WorkerPool::WorkerPool(std::int32_t threads) {
  if (threads <= 0) threads = AvailableCores();
  if (threads == 1) return;
  helpers_.reserve(static_cast<std::size_t>(threads - 1));
  for (std::int32_t h = 0; h < threads - 1; ++h) {
    try {
      helpers_.emplace_back([this, h] { HelperLoop(h); });
    } catch (const std::system_error&) {
      break;  // fewer helpers; the job's thread still gets every phase done
    }
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  // A helper looks at closing_ only between phases, so one still in a phase first draws the
  // indices left.
  for (std::thread& helper : helpers_) helper.join();
}

bool WorkerPool::TakeIndex(std::int32_t& i, std::int32_t below) {
  std::lock_guard lock(mutex_);
  // Test and increment share one lock, so no index goes out twice. With n_ = 10, below = 4 and
  // next_ = 4 this is false, though six calls remain for others.
  if (next_ >= std::min(n_, below)) return false;
  i = next_++;
  return true;
}

void WorkerPool::Call(std::int32_t i, std::int32_t thread) {
  try {
    work_(i, thread);
  } catch (...) {
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::current_exception();
    next_ = n_;  // the calls not begun are skipped
  }
}

void WorkerPool::HelperLoop(std::int32_t helper) {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // Comparing phase numbers keeps a helper that starts waiting after the notify from missing
      // the phase, and one that has finished from entering it again.
      wake_.wait(lock, [&] { return closing_ || phase_ != seen; });
      if (closing_) return;
      seen = phase_;
    }
    std::int32_t i = 0;
    while (TakeIndex(i, kEveryCall)) Call(i, helper);
    {
      std::lock_guard lock(mutex_);
      // Start counts every helper in busy_, so a helper that drew no index must pass here too or
      // Finish would wait forever.
      --busy_;
    }
    done_.notify_all();
  }
}

void WorkerPool::Start(std::int32_t n, Work work) {
  if (helpers_.empty()) {
    try {
      for (std::int32_t i = 0; i < n; ++i) work(i, 0);
    } catch (...) {
      inlineFailure_ = std::current_exception();
    }
    return;
  }
  {
    std::lock_guard lock(mutex_);
    work_ = std::move(work);
    n_ = n;
    next_ = 0;
    busy_ = Helpers();
    failure_ = nullptr;
    ++phase_;
  }
  wake_.notify_all();
}

bool WorkerPool::CallHere(std::int32_t below) {
  std::int32_t i = 0;
  if (helpers_.empty() || !TakeIndex(i, below)) return false;
  Call(i, Helpers());
  return true;
}

void WorkerPool::Finish() {
  std::exception_ptr failure;
  if (helpers_.empty()) {
    // The swap also clears inlineFailure_, which Start does not reset; otherwise an old exception
    // would come back in a later phase.
    std::swap(failure, inlineFailure_);
  } else {
    while (CallHere(kEveryCall)) {
    }
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
    std::swap(failure, failure_);
  }
  if (failure) std::rethrow_exception(failure);
}

void WorkerPool::ForEach(std::int32_t n, Work work) {
  Start(n, std::move(work));
  Finish();
}

}  // namespace tavo
