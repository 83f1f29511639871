#pragma once
// The message log on a terminal or in a text file.

#include <cstdio>
#include <string>

namespace tavo {

// Prints a line, or a piece of an open one, as the log is told of it.
// Flushes, so the log keeps pace with the work.
void PrintLogText(std::FILE* out, const std::string& appended);

}  // namespace tavo
