#pragma once
// The text of the log box, by the box's own rules: only the first line of a
// message reaches it, its line feed shown as CR LF; the box holds at most
// about 30,000 characters, and when the running count of what was appended
// reaches that limit, the 50 oldest lines are cut before the next message.
// The count is the box's own belief, kept apart from its text: after a cut
// of a box with more than 50 lines it need not match the text's length.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavo {

class LogBoxText {
 public:
  static constexpr std::size_t kTextLimit = 30000;
  static constexpr int kTrimLines = 50;

  // Appends one message; the characters cut from the front first (0 when
  // no cut happened).
  std::size_t Append(const std::string& message);

  const std::string& Text() const { return text_; }
  // What the last Append added at the end.
  const std::string& LastShown() const { return last_shown_; }
  std::uint32_t RunningLength() const { return running_length_; }
  int LineCount() const;
  // Character index at which line n (counted from 0) begins.
  std::size_t LineIndex(int n) const;

 private:
  std::size_t TrimOldestLines();

  std::string text_;
  std::string last_shown_;
  std::uint32_t running_length_ = 0;
};

}  // namespace tavo
