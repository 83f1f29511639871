#pragma once
// How tavo runs work on threads. Every computation that uses more than one
// thread does it through this folder: the pool below, the ordered pipeline
// over it (pipeline.h) and the thread of a front end's job
// (background_thread.h). What follows holds for all three.
//
// Threading contract.
// - Owners. The thread that makes a pool (or calls the pipeline) is the
//   job's thread. It alone owns the job's state: the random generator, the
//   records being filled, the log, the debug file and the observer; it alone
//   draws random numbers, reports progress and asks whether to stop. A
//   helper owns nothing between calls. A call work(i, thread) owns what
//   index i names (row i of a table, the slot of run i) and the buffers of
//   its thread index (0 .. Threads() - 1, the job's thread being the last),
//   and reads only what stays unchanged during the phase.
// - What crosses. Only the work function and the indices, handed over under
//   the pool's lock. Results do not travel: each call leaves them in its own
//   place, which the job's thread reads after the phase.
// - Memory order. Work comes in phases (Start ... Finish). What the job's
//   thread wrote before Start is visible to every call of the phase, and
//   what every call wrote is visible to the job's thread once Finish
//   returns; the pool's lock orders both. Between the two, the job's thread
//   may do work of its own but must not touch what the calls write. The
//   pipeline adds the order of its steps (pipeline.h).
// - Exceptions. A call that throws is caught on its thread; the calls of
//   the phase not yet begun are skipped and the first exception is thrown
//   again by Finish, on the job's thread, after every call begun has ended.
//   The pool serves later phases as before. No exception ends a thread.
// - Stopping is asked, never forced: a job checks its observer between
//   items, and the items begun end.
// - Results never depend on the number of threads. Every random draw is
//   made on the job's thread in one fixed order (or from a generator of the
//   item's own, seeded from the item), each call writes only its own
//   index's result, and whatever combines the results does so on the job's
//   thread in index order after the phase. The order in which calls run or
//   end never reaches an output; the tests of the run loop and of the
//   diversity analysis compare the bytes made with 1, 2 and 3 threads.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tavo {

// The threads a job uses when it is not told: the cores this process may
// run on, at least 1.
std::int32_t AvailableCores();

// The threads of one job: started when the job starts, joined when it
// ends, so that no thread is made per item of the work. A pool of n
// threads is the job's thread and n - 1 helpers; Start begins a phase of
// calls work(i, thread), which the threads take in increasing order of i.
class WorkerPool {
 public:
  using Work = std::function<void(std::int32_t i, std::int32_t thread)>;

  // threads: how many threads compute, the job's thread among them; 0 for
  // AvailableCores(). With 1 there are no helpers and every phase runs on
  // the job's thread. A helper that cannot be started leaves fewer helpers,
  // not a failure.
  explicit WorkerPool(std::int32_t threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  std::int32_t Helpers() const { return static_cast<std::int32_t>(helpers_.size()); }
  // The threads that make calls: the helpers and the job's thread.
  std::int32_t Threads() const { return Helpers() + 1; }

  // Begins a phase: work(i, thread) for every i in [0, n). Without helpers
  // the calls are made here, before Start returns.
  void Start(std::int32_t n, Work work);
  // The job's thread, between Start and Finish: makes the next call of the
  // phase here if its index is below `below`. False when there was none.
  // A call that throws is kept for Finish, as a helper's is.
  bool CallHere(std::int32_t below);
  // Makes the calls left here, then waits for the phase to end. If a call
  // threw, the calls not yet begun are skipped and the first exception is
  // thrown here.
  void Finish();
  // Start and Finish.
  void ForEach(std::int32_t n, Work work);

 private:
  void HelperLoop(std::int32_t helper);
  bool TakeIndex(std::int32_t& i, std::int32_t below);
  void Call(std::int32_t i, std::int32_t thread);

  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_;  // a phase began, or the pool is closing
  std::condition_variable done_;  // a helper left the phase
  Work work_;
  std::int32_t n_ = 0;
  std::int32_t next_ = 0;
  std::int32_t busy_ = 0;    // helpers still in the phase
  std::uint64_t phase_ = 0;  // counts the phases begun
  bool closing_ = false;
  std::exception_ptr failure_;
  std::exception_ptr inlineFailure_;  // a call made inside Start, without helpers
};

}  // namespace tavo
