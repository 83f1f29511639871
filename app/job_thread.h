#pragma once
// The window's adapter over the threading layer: one job at a time off the
// event loop, on a BackgroundThread (tavo/threads.h), and the
// job's reports relayed to the window's thread by queued calls.
//
// The job is the job's thread of the layer's contract: while it works it
// owns what it was handed, and the window's thread touches none of it. What
// crosses: the stop request (an atomic flag), the calls the job posts or
// asks for, and the closure it returns, which runs on the window's thread
// once the job's thread was joined, so that everything the job wrote is
// seen there.

#include <QObject>
#include <atomic>
#include <functional>
#include <mutex>

#include "tavo/observer.h"
#include "tavo/threads.h"

namespace tavo {

class JobThread {
 public:
  // The relayed calls run on receiver's thread; showProgress shows the
  // job's progress there.
  JobThread(QObject* receiver, std::function<void(const Progress&)> showProgress);

  // Starts job off the event loop; the stop request is cleared. What the
  // job returns is called on the receiver's thread after the job's thread
  // ended. One job at a time.
  void Start(std::function<std::function<void()>()> job);
  // From its start until the call the job returned begins.
  bool Working() const { return working_; }

  // Any thread: asks the job to stop; the job reads it where it can stop.
  void RequestStop() { stop_requested_ = true; }
  bool StopRequested() const { return stop_requested_.load(); }

  // The job's thread: call on the receiver's thread, without waiting.
  void Post(std::function<void()> call) const;
  // The job's thread: call on the receiver's thread, waiting until it has
  // returned (for an answer, or to keep what the call reads still).
  void Ask(const std::function<void()>& call) const;
  // The job's thread (any of them): the job's progress. Only the newest
  // matters, so at most one queued update is on its way at a time.
  void PostProgress(const Progress& progress);
  // Whether the job told any progress since it started.
  bool ProgressTold();

 private:
  // The job's thread, as the job ends: the receiver's thread joins it and
  // then calls finish.
  void PostEnd(std::function<void()> finish);

  QObject* receiver_;
  std::function<void(const Progress&)> show_progress_;
  BackgroundThread thread_;
  bool working_ = false;
  std::atomic<bool> stop_requested_{false};
  // The newest progress, and whether an update is on its way.
  std::mutex progress_mutex_;
  Progress progress_;
  bool progress_posted_ = false;
  bool progress_told_ = false;
};

}  // namespace tavo
