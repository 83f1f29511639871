#pragma once
// The debug trace "tavo.dbg": the curve fits and numerical routines write
// their trace lines here. It is re-created at every load and closed when the
// data set is cleared; before the first load nothing is written.

#include <cstdio>
#include <memory>
#include <string>

namespace tavo {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

class DebugFile {
 public:
  static constexpr const char* kDefaultName = "tavo.dbg";

  // The program keeps the trace in the working directory; a test may point
  // it elsewhere.
  explicit DebugFile(std::string path = kDefaultName) : path_(std::move(path)) {}

  // Turns debug output on and opens the file anew (truncating). When the
  // file cannot be created, debug output stays off; nothing is reported.
  void Open() { Open(path_); }
  void Open(const std::string& path);
  void Close();
  bool IsOpen() const { return enabled_ && file_ != nullptr; }
  std::FILE* Handle() const { return file_.get(); }
  const std::string& Path() const { return path_; }
  void Flush();

 private:
  std::string path_;
  bool enabled_ = false;
  File file_;
};

// Gated formatted write: -1 and nothing written while the file is closed.
int DebugPrintf(DebugFile& debug, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace tavo
