/*
 * Keeps one trace stream at a time, either a named file or a memory buffer, and both ways of
 * opening it close the previous one first. Writers go through the two gated functions, which do
 * nothing while no stream is open. A failed flush is remembered in a flag that outlives the
 * stream, until a path is opened again.
 */
#include "core/debug_file.h"

#include <cstdarg>

namespace tavo {

void DebugFile::OpenInMemory() {
  Close();
  enabled_ = true;
  memory_ = std::make_unique<MemoryBuffer>();
  file_.reset(open_memstream(&memory_->data, &memory_->size));
}

std::string DebugFile::TakeText() {
  if (!memory_) return {};
  // Closing the stream first is what makes the buffer's address and length final; reading them
  // earlier could miss buffered text.
  file_.reset();
  std::string text(memory_->data != nullptr ? memory_->data : "", memory_->size);
  memory_.reset();
  return text;
}

void DebugFile::Open(const std::string& path, bool append) {
  Close();
  enabled_ = true;
  failed_ = false;
  failureReported_ = false;
  path_ = path;
  file_.reset(std::fopen(path.c_str(), append ? "a" : "w"));
}

void DebugFile::Close() {
  file_.reset();
  memory_.reset();
}

bool DebugFile::Flush() {
  if (file_ && std::fflush(file_.get()) != 0) failed_ = true;
  return !WriteFailed();
}

bool DebugFile::WriteFailed() const { return failed_ || (file_ && std::ferror(file_.get()) != 0); }

bool DebugFile::TakeFailureToReport() {
  if (!WriteFailed() || failureReported_) return false;
  failureReported_ = true;
  return true;
}

int DebugPrintf(DebugFile& debug, const char* format, ...) {
  if (!debug.IsOpen()) return -1;
  std::va_list args;
  va_start(args, format);
  const int written = std::vfprintf(debug.Handle(), format, args);
  va_end(args);
  return written;
}

void DebugWrite(DebugFile& debug, std::string_view text) {
  if (debug.IsOpen()) std::fwrite(text.data(), 1, text.size(), debug.Handle());
}

}  // namespace tavo
