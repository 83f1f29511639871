#pragma once
// A file that could not be written (the disk full, the folder gone, the
// name taken by a folder) is named once in the log, not once per line, and
// the log keeps a list of such files, so that a front end can fail when a
// file it was asked for is missing.

#include <cstdio>
#include <string>

#include "core/debug_file.h"
#include "core/message_log.h"

namespace tavo {

// "Error writing file '%s'." for path, and path onto the log's list of
// unwritten files.
void LogWriteFailure(MessageLog& log, const std::string& path);

// Flushes the debug file and, the first time its writes have failed since
// it was opened, warns in the log naming it. Only a warning: the trace is
// for checking the fits by eye, and no result depends on it.
void ReportDebugFileFailure(DebugFile& debug, MessageLog& log);

// Writes text to file and closes it. False when any of it did not reach the
// file: a short write, or a flush or close that failed (on a full disk the
// buffered last block fails only at the close).
bool WriteAndClose(File file, const std::string& text);

}  // namespace tavo
