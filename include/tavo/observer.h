#pragma once
// What a caller sees of any job while it works, and how it ends one early.
// Every job of the API (accumulation, diversity, comparison, and those that
// follow them) takes one Observer; every member may be left empty.
//
// The contract, the same for every job:
// - Calls. The members are called one at a time, never two at once, on the
//   thread that called the job or on one of the job's own threads. A window
//   relays them to its own thread; a binding that released an interpreter's
//   lock takes it again inside them.
// - Progress. progressed is told after each unit of work (a run, a bootstrap
//   replicate, a sample or group, a block of pairs) how many of how many are
//   done; the unit is named so that a bar can say "run 3 of 50".
// - Stopping. stopRequested is asked between units of work and must be
//   cheap (read an atomic flag). Once it says true the job finishes the
//   units under way, writes nothing more and ends with its status kStopped;
//   files it had already completed stay as they are.
// - Results never depend on whether or how often these are called.

#include <cstdint>
#include <functional>
#include <string>

namespace tavo {

// What a job counts its progress in.
enum class WorkUnit {
  kRun,        // accumulation: one randomized run of an output file
  kReplicate,  // pooled diversity: one bootstrap replicate
  kSample,     // per-sample diversity: one sample
  kGroup,      // diversity of groups: one group
  kPairBlock,  // comparison: one block of pairs (or of bootstrap replicates)
};

struct Progress {
  WorkUnit unit = WorkUnit::kRun;
  std::int64_t done = 0;   // units finished
  std::int64_t total = 0;  // units in all (of the current output file, for runs)
};

struct Observer {
  std::function<void(const Progress&)> progressed;
  std::function<bool()> stopRequested;
  // Each line, or piece of an open line, of the job's log as it is
  // appended (see MessageLog in tavo/message_log.h); the outcome holds the
  // whole log as well.
  std::function<void(const std::string& piece)> logged;

  bool StopRequested() const { return stopRequested && stopRequested(); }
  void Progressed(WorkUnit unit, std::int64_t done, std::int64_t total) const {
    if (progressed) progressed(Progress{unit, done, total});
  }
};

}  // namespace tavo
