#include "core/message_log.h"

#include <algorithm>
#include <cstdio>

#include "core/formatted_text.h"

namespace tavo {

int MessageLog::LineCount() const {
  return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
}

std::size_t MessageLog::LineIndex(int n) const {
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
std::size_t MessageLog::TrimOldestLines() {
  const int n = std::min(LineCount(), kTrimLines);
  const std::size_t cut = n >= LineCount() ? text_.size() : LineIndex(n);
  text_.erase(0, cut);
  running_length_ -= static_cast<std::uint32_t>(std::min<std::size_t>(cut, running_length_));
  return cut;
}

void MessageLog::ReleaseInto(MessageLog& log) {
  for (const std::string& message : held_) log.Append(message);
  held_.clear();
}

void MessageLog::Append(const std::string& message) {
  if (holding_) {
    held_.push_back(message);
    return;
  }
  std::string shown = message;
  const std::size_t lf = shown.find('\n');
  if (lf != std::string::npos) shown.replace(lf, std::string::npos, "\r\n");

  running_length_ += static_cast<std::uint32_t>(shown.size());
  std::size_t trimmed = 0;
  if (running_length_ >= kTextLimit) {
    trimmed = TrimOldestLines();
    // A box emptied whole holds just the message about to be appended.
    if (text_.empty()) running_length_ = static_cast<std::uint32_t>(shown.size());
  }
  text_ += shown;
  if (listener_) listener_(trimmed, shown);
}

int LogPrintf(MessageLog& log, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list copy;
  va_copy(copy, args);
  const int produced = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string message = FormatStringV(format, args);
  va_end(args);
  log.Append(message);
  return produced;
}

}  // namespace tavo
