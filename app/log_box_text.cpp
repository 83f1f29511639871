#include "app/log_box_text.h"

#include <algorithm>

namespace tavo {

int LogBoxText::LineCount() const {
  return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
}

std::size_t LogBoxText::LineIndex(int n) const {
  std::size_t pos = 0;
  for (int line = 0; line < n; ++line) {
    const std::size_t lf = text_.find('\n', pos);
    if (lf == std::string::npos) return text_.size();
    pos = lf + 1;
  }
  return pos;
}

// The box deletes its first min(lines, 50) lines. With 50 lines or fewer the
// index of line n is the end of the text, so everything goes.
std::size_t LogBoxText::TrimOldestLines() {
  const int n = std::min(LineCount(), kTrimLines);
  const std::size_t cut = n >= LineCount() ? text_.size() : LineIndex(n);
  text_.erase(0, cut);
  running_length_ -= static_cast<std::uint32_t>(std::min<std::size_t>(cut, running_length_));
  return cut;
}

std::size_t LogBoxText::Append(const std::string& message) {
  last_shown_ = message;
  const std::size_t lf = last_shown_.find('\n');
  if (lf != std::string::npos) last_shown_.replace(lf, std::string::npos, "\r\n");

  running_length_ += static_cast<std::uint32_t>(last_shown_.size());
  std::size_t trimmed = 0;
  if (running_length_ >= kTextLimit) {
    trimmed = TrimOldestLines();
    // A box emptied whole holds just the message about to be appended.
    if (text_.empty()) running_length_ = static_cast<std::uint32_t>(last_shown_.size());
  }
  text_ += last_shown_;
  return trimmed;
}

}  // namespace tavo
