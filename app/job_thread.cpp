/*
 * Runs a job on a background thread and brings its progress and closing call back to the receiver
 * through its event loop. PostEnd queues the join and the finishing closure behind what the job
 * posted before. That loop must keep turning, or Ask never returns and working_ stays true.
 */
#include "app/job_thread.h"

#include <QMetaObject>
#include <utility>

namespace tavo {

JobThread::JobThread(QObject* receiver, std::function<void(const Progress&)> showProgress)
    : receiver_(receiver), show_progress_(std::move(showProgress)) {}

void JobThread::Start(std::function<std::function<void()>()> job) {
  working_ = true;
  stop_requested_ = false;
  {
    std::lock_guard lock(progress_mutex_);
    progress_told_ = false;
  }
  thread_.Start([this, job = std::move(job)] {
    std::function<void()> finish;
    try {
      finish = job();
    } catch (...) {
      PostEnd({});
      throw;  // to Join, which throws it on the receiver's thread
    }
    PostEnd(std::move(finish));
  });
}

void JobThread::PostEnd(std::function<void()> finish) {
  Post([this, finish = std::move(finish)] {
    // Cleared before Join, which rethrows a failed job's exception: Working() is then already
    // false, and finish is skipped.
    working_ = false;
    thread_.Join();
    if (finish) finish();
  });
}

void JobThread::Post(std::function<void()> call) const {
  QMetaObject::invokeMethod(receiver_, std::move(call), Qt::QueuedConnection);
}

void JobThread::Ask(const std::function<void()>& call) const {
  QMetaObject::invokeMethod(receiver_, call, Qt::BlockingQueuedConnection);
}

void JobThread::PostProgress(const Progress& progress) {
  {
    std::lock_guard lock(progress_mutex_);
    progress_ = progress;
    progress_told_ = true;
    // If updates 1, 2 and 3 arrive before the receiver runs, 1 posts the call, 2 and 3 just
    // overwrite progress_, and 3 is shown.
    if (std::exchange(progress_posted_, true)) return;
  }
  Post([this] {
    Progress newest;
    {
      std::lock_guard lock(progress_mutex_);
      newest = progress_;
      progress_posted_ = false;
    }
    show_progress_(newest);
  });
}

bool JobThread::ProgressTold() {
  std::lock_guard lock(progress_mutex_);
  return progress_told_;
}

}  // namespace tavo
