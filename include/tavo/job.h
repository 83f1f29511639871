#pragma once
// The shape every job of the API shares. A job reads the same way from
// outside whatever it computes:
//
//   XOptions (typed, with its seed and threads)
//   + JobInput (a data set in memory, or a table file read sample by
//     sample, optionally a selection of its samples: a shard)
//   + XOutput (values in memory, or files under a base name, streamed
//     where the job can stream)
//   + Observer (tavo/observer.h: progress, stop)
//   -> XOutcome (a status, the problems that name the setting or value at
//      fault, the log lines, the files written and not written, the values)
//
// A new analysis adds a new options type, not a new calling convention.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavo {

struct DataSet;

// Which samples of a table a job takes, before the table is read: every
// sample, samples first to last (from 1, both included), or those named.
struct SampleSelection {
  enum class Kind { kAll, kRange, kNames } kind = Kind::kAll;
  std::int64_t first = 0, last = 0;
  std::vector<std::string> names;
};

// What a job reads: a data set already loaded (the caller keeps it alive
// while the job works), or a table file the job reads itself, one sample at
// a time where its format allows (BIOM 2.1, .qza), so that memory grows
// with the largest sample and not with the table.
struct JobInput {
  const DataSet* data = nullptr;
  std::string path;  // without data
  SampleSelection samples;
};

inline JobInput InputOf(const DataSet& data, SampleSelection samples = {}) {
  return {&data, {}, std::move(samples)};
}
inline JobInput InputFromFile(std::string path, SampleSelection samples = {}) {
  return {nullptr, std::move(path), std::move(samples)};
}

// A setting or value a job refused, named as the options name it
// ("replicates", "level", "threads"), with the value given and tavo's
// words for the rule it broke, as the log shows them.
struct Problem {
  std::string setting;
  std::string value;
  std::string message;
};

// What a job that writes files did with them: each file it wrote whole,
// and each it could not write (the log says why). A file is written whole
// or not at all.
struct JobFiles {
  std::vector<std::string> written;
  std::vector<std::string> notWritten;
};

}  // namespace tavo
