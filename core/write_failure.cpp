/*
 * Puts write failures into the log, and reports to the caller whether a text was completely
 * written.
 */
#include "core/write_failure.h"

namespace tavo {

void LogWriteFailure(MessageLog& log, const std::string& path) {
  LogPrintf(log, "Error writing file '%s'.\n", path.c_str());
  log.NoteUnwrittenFile(path);
}

void ReportDebugFileFailure(DebugFile& debug, MessageLog& log) {
  debug.Flush();
  if (debug.TakeFailureToReport())
    LogPrintf(log, "Warning: could not write %s; the debug trace is incomplete.\n",
              debug.Path().c_str());
}

bool WriteAndClose(File file, const std::string& text) {
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
  // release() gives up ownership so that the handle is closed once, here, where the result can be
  // tested, even after a failed write.
  const bool closed = std::fclose(file.release()) == 0;
  return written && flushed && closed;
}

}  // namespace tavo
