#pragma once
// The message log on a terminal or in a text file.

#include <cstdio>
#include <string>

namespace tavo {

// The log keeps the window's line breaks (CR LF); a terminal and a text file
// want "\n". Flushes, so the log keeps pace with the work.
void PrintLogText(std::FILE* out, const std::string& appended);

}  // namespace tavo
