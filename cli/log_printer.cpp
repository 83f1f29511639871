#include "cli/log_printer.h"

namespace tavo {

void PrintLogText(std::FILE* out, const std::string& appended) {
  for (std::size_t i = 0; i < appended.size(); ++i) {
    const bool lineBreak =
        appended[i] == '\r' && i + 1 < appended.size() && appended[i + 1] == '\n';
    if (!lineBreak) std::fputc(appended[i], out);
  }
  std::fflush(out);
}

}  // namespace tavo
