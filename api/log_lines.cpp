#include "api/log_lines.h"

namespace tavo {

std::vector<std::string> LogLines(const MessageLog& log) {
  // The log keeps the box's CR LF line ends.
  static constexpr char kBreak[] = "\r\n";
  const std::string& text = log.Text();
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(kBreak, start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace tavo
