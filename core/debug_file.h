#pragma once
// The debug trace "tavo.dbg": the curve fits and numerical routines write
// their trace lines here. It is re-created at every load and closed when the
// data set is cleared; before the first load nothing is written.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/file_handle.h"

namespace tavo {

class DebugFile {
 public:
  static constexpr const char* kDefaultName = "tavo.dbg";

  // The program keeps the trace in the working directory; a test may point
  // it elsewhere.
  explicit DebugFile(std::string path = kDefaultName) : path_(std::move(path)) {}

  // Turns debug output on and opens the file anew (truncating), or after
  // what it holds with append; a path given here becomes Path(). When the
  // file cannot be created, debug output stays off; nothing is reported.
  void Open() { Open(path_); }
  void Open(const std::string& path, bool append = false);
  void Close();
  bool IsOpen() const { return enabled_ && file_ != nullptr; }
  std::FILE* Handle() const { return file_.get(); }
  const std::string& Path() const { return path_; }
  // Pushes what is buffered to the file; false when that, or any write
  // since the file was opened, failed (a full disk, say).
  bool Flush();
  // Whether a write into the file has failed since it was opened.
  bool WriteFailed() const;
  // True once per opened file: the first time its failure is reported.
  bool TakeFailureToReport();
  // A failure of this file was reported while it was open before: the
  // file reopened to append is not reported again.
  void NoteFailureReported() { failureReported_ = true; }

  // Turns debug output on into memory instead of a file. Work done in
  // parallel traces into one such buffer each; the buffers are then written
  // to the real file in a fixed order, so the trace does not depend on the
  // timing of threads.
  void OpenInMemory();
  // Closes the buffer and returns what was written to it; empty when the
  // output was not in memory.
  std::string TakeText();

 private:
  // Where open_memstream keeps the buffer's address and length; both are
  // valid once the stream is flushed or closed.
  struct MemoryBuffer {
    char* data = nullptr;
    std::size_t size = 0;
    ~MemoryBuffer() { std::free(data); }
  };

  std::string path_;
  bool enabled_ = false;
  bool failed_ = false;
  bool failureReported_ = false;
  std::unique_ptr<MemoryBuffer> memory_;  // declared before file_: closed after it
  File file_;
};

// Gated formatted write: -1 and nothing written while the file is closed.
int DebugPrintf(DebugFile& debug, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Gated write of text as it is.
void DebugWrite(DebugFile& debug, std::string_view text);

}  // namespace tavo
