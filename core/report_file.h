#pragma once
// The thin disk side of the reports: a finished text replaces its file in one
// step, so that a failed write never leaves a half-written report in place of
// a good one.

#include <string>
#include <string_view>

#include "core/message_log.h"

namespace tavo {

// Writes text to a temporary file beside path and renames it over path. On
// failure logs a message naming path, removes the temporary file, leaves any
// existing file at path untouched and returns false.
bool ReplaceFileContents(const std::string& path, const std::string& text, MessageLog& log);

// A report too large to hold, written in pieces as they are made: the pieces
// go to a temporary file beside path, which replaces path only at Commit, so
// that a job that fails halfway leaves the file of an earlier job as it was.
// Nothing is logged before Commit, so that a job's log keeps its order
// (the job's own lines first, then the files not written).
class StreamedReportFile {
 public:
  // Creates the temporary file; a failure shows at Commit.
  explicit StreamedReportFile(std::string path);
  // Removes the temporary file unless it was committed.
  ~StreamedReportFile();
  StreamedReportFile(const StreamedReportFile&) = delete;
  StreamedReportFile& operator=(const StreamedReportFile&) = delete;

  // Once a piece fails to reach the disk the later ones are dropped; Commit
  // tells.
  void Append(std::string_view text);
  // Renames the temporary file over path: true, or false with the same
  // message ReplaceFileContents logs.
  bool Commit(MessageLog& log);

 private:
  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  bool failed_ = false;
  bool committed_ = false;
};

}  // namespace tavo
