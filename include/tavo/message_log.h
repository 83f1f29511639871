#pragma once
// The log every job of the API writes to: an ordered list of plain lines,
// every progress note, warning and error of tavo, and the files reported as
// not written. How the lines are shown (the window's box, a terminal, a
// binding's exception) is the front ends' business: each listens to what is
// appended, or reads the lines an outcome carries.
//
// A message may hold several lines. One that does not end in a line feed
// leaves its last line open, and the next message continues it: progress
// written piece by piece (a countdown, say) stays on one line.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tavo {

class MessageLog {
 public:
  // Told of every line, or piece of an open line, as it is appended, in
  // order; a piece that closes its line ends in a line feed.
  using Listener = std::function<void(const std::string& piece)>;

  void Append(const std::string& message);

  // The lines, oldest first; the last one may still be open.
  const std::vector<std::string>& Lines() const { return lines_; }
  bool LastLineOpen() const { return open_; }
  // The lines as text, each closed one ending in a line feed.
  std::string Text() const;

  void SetListener(Listener listener) { listener_ = std::move(listener); }

  // The files reported in this log as not written, oldest first: the
  // writers note them beside their message, and tavo-cli fails when one of
  // them was asked for.
  void NoteUnwrittenFile(const std::string& path) { unwritten_.push_back(path); }
  const std::vector<std::string>& UnwrittenFiles() const { return unwritten_; }

 private:
  void AddPiece(const std::string& piece, bool closesLine);

  std::vector<std::string> lines_;
  bool open_ = false;
  Listener listener_;
  std::vector<std::string> unwritten_;
};

// printf-style entry point; safe for messages of any length. Returns the
// number of characters the formatting produced, or -1 when the format is
// invalid.
int LogPrintf(MessageLog& log, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Each of lines as a line of its own: how a front end logs the lines an
// outcome carries (its messages, its summary split in lines).
void AppendLines(MessageLog& log, const std::vector<std::string>& lines);
// The lines of text (a summary), the last one closed too.
void AppendLines(MessageLog& log, const std::string& text);

}  // namespace tavo
