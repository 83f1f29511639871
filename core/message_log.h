#pragma once
// The message log: every progress note, warning and error of tavo is a line
// appended here. This is the display-free model of the log box; the window
// mirrors it in a read-only text view and tavo-cli prints what is appended.
//
// The model keeps the box's text exactly as the box would hold it (line breaks
// as CR LF) so that the trimming rule, which counts lines and characters of
// the box, behaves the same on every front end.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/formatted_text.h"  // the messages' formatting, for the writers of the log

namespace tavo {

class MessageLog {
 public:
  static constexpr std::size_t kTextLimit = 30000;
  static constexpr int kTrimLines = 50;

  // Told after every append: how many characters were cut from the front of
  // the text first (0 when no trim happened), then the text appended.
  using Listener = std::function<void(std::size_t trimmed, const std::string& appended)>;

  // Appends one formatted message: only its first line reaches the log, and a
  // line feed, if any, becomes a single CR LF. Trims the 50 oldest lines when
  // the running length reaches the text limit.
  void Append(const std::string& message);

  const std::string& Text() const { return text_; }
  std::uint32_t RunningLength() const { return running_length_; }
  int LineCount() const;
  // Character index at which line n (counted from 0) begins.
  std::size_t LineIndex(int n) const;

  void SetListener(Listener listener) { listener_ = std::move(listener); }

  // A held log keeps its messages as they come, without appending them (no
  // trim, no listener), until ReleaseInto appends them to another log, in
  // their order, and forgets them. Work done away from the log's thread
  // writes to a held log of its own, so that its messages reach the real
  // log in the order they would have had there.
  void Hold() { holding_ = true; }
  void ReleaseInto(MessageLog& log);

  // The files reported in this log as not written, oldest first: the
  // writers note them beside their message, and tavo-cli fails when one of
  // them was asked for.
  void NoteUnwrittenFile(const std::string& path) { unwritten_.push_back(path); }
  const std::vector<std::string>& UnwrittenFiles() const { return unwritten_; }

 private:
  std::size_t TrimOldestLines();

  std::string text_;
  std::uint32_t running_length_ = 0;
  Listener listener_;
  std::vector<std::string> unwritten_;
  bool holding_ = false;
  std::vector<std::string> held_;
};

// printf-style entry point; safe for messages of any length. Returns the
// number of characters the formatting produced (before the line-break
// conversion), or -1 when the format is invalid.
int LogPrintf(MessageLog& log, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace tavo
