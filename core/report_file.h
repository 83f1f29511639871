#pragma once
// The thin disk side of the reports: a finished text replaces its file in one
// step, so that a failed write never leaves a half-written report in place of
// a good one.

#include <string>

#include "core/message_log.h"

namespace tavo {

// Writes text to a temporary file beside path and renames it over path. On
// failure logs a message naming path, removes the temporary file, leaves any
// existing file at path untouched and returns false.
bool ReplaceFileContents(const std::string& path, const std::string& text, MessageLog& log);

}  // namespace tavo
