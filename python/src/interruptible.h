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
#include <future>

namespace tavo::python {

template <class Work>
auto RunInterruptibly(Work work, std::atomic<bool>& stop) {
  namespace py = pybind11;
  auto done = std::async(std::launch::async, std::move(work));
  for (;;) {
    {
      py::gil_scoped_release unlocked;
      if (done.wait_for(std::chrono::milliseconds(20)) == std::future_status::ready) break;
    }
    if (PyErr_CheckSignals() != 0) {
      stop = true;
      {
        py::gil_scoped_release unlocked;
        done.wait();
      }
      throw py::error_already_set();
    }
  }
  return done.get();
}

}  // namespace tavo::python
