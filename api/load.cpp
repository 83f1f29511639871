/*
 * Joins a load's log lines into one newline-separated reason, dropping blank lines and those
 * starting with a dot.
 */
#include "tavo/load.h"

namespace tavo {

std::string LoadFailureText(const MessageLog& log) {
  std::string reason;
  for (const std::string& line : log.Lines()) {
    if (line.empty() || line.front() == '.') continue;
    if (!reason.empty()) reason += '\n';
    reason += line;
  }
  return reason;
}

}  // namespace tavo
