#pragma once
// A long computation called from Python, run so that Python stays alive
// meanwhile: the work runs on a thread of its own while the calling thread,
// without the GIL, wakes every few milliseconds to let the interpreter see
// a signal. Ctrl+C (or any signal handler that raises) asks the work to stop
// through the flag it watches; once the work has returned, the exception is
// raised in the caller.
//
// Threads: the work owns everything it was handed until it returns; the
// caller's thread only waits and reads the flag's setter. The caller waits
// for the work even after a signal, so nothing it borrowed from Python is
// freed under it.

#include <pybind11/pybind11.h>

#include <atomic>
#include <chrono>
#include <optional>

#include "tavo/threads.h"

namespace tavo::python {

template <class Work>
auto RunInterruptibly(Work work, std::atomic<bool>& stop) {
  namespace py = pybind11;
  std::optional<decltype(work())> result;
  BackgroundThread thread;
  thread.Start([&] { result.emplace(work()); });
  for (;;) {
    {
      py::gil_scoped_release unlocked;
      if (thread.WaitFor(std::chrono::milliseconds(20))) break;
    }
    if (PyErr_CheckSignals() != 0) {
      stop = true;
      {
        py::gil_scoped_release unlocked;
        try {
          thread.Join();
        } catch (...) {
          // The interrupt is what the caller hears of.
        }
      }
      throw py::error_already_set();
    }
  }
  thread.Join();
  return std::move(*result);
}

}  // namespace tavo::python
