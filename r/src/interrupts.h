#pragma once
// Long calls run on a thread of their own while R's main thread waits for
// them and watches for Ctrl+C. R's API is called from the main thread only:
// the worker touches no R object, it only reads the stop flag, which the
// main thread sets when an interrupt is pending, and ends at its next check
// (between samples, runs or assemblages). The main thread then joins it and
// hands the interrupt back to R.

#include <Rcpp.h>

#include <atomic>
#include <chrono>
#include <optional>

#include "tavo/threads.h"

namespace tavo_r {

// Whether the user asked R to stop; the request is consumed, so the caller
// must raise it again (InterruptedException) once its work has ended.
bool InterruptPending();

template <class Work>
auto RunInterruptibly(Work work) {
  std::atomic<bool> stop{false};
  std::optional<decltype(work(stop))> result;
  tavo::BackgroundThread thread;
  thread.Start([&] { result.emplace(work(stop)); });
  while (!thread.WaitFor(std::chrono::milliseconds(50)))
    if (!stop && InterruptPending()) stop = true;
  thread.Join();
  if (stop) throw Rcpp::internal::InterruptedException();
  return std::move(*result);
}

}  // namespace tavo_r
