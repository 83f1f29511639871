#pragma once
// What every way of running a diversity job shares: its options and output,
// the log it writes (each piece told to the observer as it is appended),
// the observer called one call at a time, and the outcome being filled.
//
// Threads: the pool's threads call Progressed and StopRequested while the
// job's thread may log; one mutex keeps the observer's calls one at a time,
// as its contract promises (tavo/observer.h). Everything else belongs to
// the job's thread.

#include <mutex>
#include <string>
#include <vector>

#include "core/message_log.h"
#include "diversity/diversity_analysis.h"
#include "diversity/per_sample_analysis.h"
#include "tavo/diversity.h"

namespace tavo {

class PerSampleTableFiles;

// The files named, less those the log reports as not written.
JobFiles FilesOf(const std::vector<std::string>& names, const MessageLog& log);

class DiversityRun {
 public:
  DiversityRun(const DiversityOptions& options, const DiversityOutput& output,
               const Observer& observer);

  const DiversityOptions& options;
  const DiversityOutput& output;
  MessageLog log;
  DiversityOutcome outcome;

  void Progressed(WorkUnit unit, std::int64_t done, std::int64_t total) const;
  bool StopRequested() const;
  DiversityWatch ReplicateWatch() const;
  PerSampleWatch SampleWatch(WorkUnit unit) const;

  // Ends the job with status (a refusal, a stop, or what needs no summary);
  // the log becomes the outcome's messages.
  DiversityOutcome Ended(DiversityStatus status);
  // The summary logged, the tables written when files are asked for, and
  // the values dropped when they are not.
  DiversityOutcome Done(std::string summary, DiversityTables tables, std::string manifest = {});
  // As Done, for tables streamed to files: the summary logged, then the
  // files committed.
  DiversityOutcome Streamed(std::string summary, PerSampleTableFiles& files);

 private:
  DiversityOutcome Finished();

  const Observer& observer_;
  mutable std::mutex calls_;
};

}  // namespace tavo
