/*
 * Writes log text by its length, never as a format string.
 */
#include "cli/log_printer.h"

namespace tavo {

void PrintLogText(std::FILE* out, const std::string& appended) {
  std::fwrite(appended.data(), 1, appended.size(), out);
  std::fflush(out);
}

}  // namespace tavo
