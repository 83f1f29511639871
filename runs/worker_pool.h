#pragma once
// The threads of one job: started when a Run starts, joined when it ends, so
// that no thread is made per run or per point of a curve.
//
// Threading contract. The thread that makes the pool is the job's thread: it
// alone draws from the generator, writes G, the log and the debug file, and
// reports progress. It computes too: a pool of n threads is the job's
// thread and n - 1 helpers. Work comes in phases: Start begins a phase of
// n calls work(i, thread), which the threads take in increasing order of i;
// Finish makes the calls left on the job's thread and waits until the phase
// is done. Between Start and Finish the job's thread may go on with work of
// its own, and may make the next call itself (CallHere), but must not touch
// what the calls write. A call gets the index of its thread (0 .. Threads()
// - 1, the job's thread being the last) so that it can use buffers of that
// thread alone; what a call writes must be its own (a row of a table
// indexed by i, say). The pool's lock orders each phase: what the job's
// thread wrote before Start is seen by the calls, and what the calls wrote
// is seen by the job's thread after Finish.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tavo {

// The threads a job uses when it is not told: the cores this process may
// run on.
std::int32_t AvailableCores();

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

  // Begins a phase: work(i, helper) for every i in [0, n). Without helpers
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
