/*
 * Collects messages as lines and passes each piece to a listener, if one is set, as it arrives.
 * LogPrintf and AppendLines both end in Append, which cuts text at line feeds and hands the pieces
 * to AddPiece. The open_ flag carries an unfinished last line from one call to the next.
 */
#include "core/message_log.h"

#include <cstdio>

#include "core/formatted_text.h"

namespace tavo {

std::string MessageLog::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i];
    if (i + 1 < lines_.size() || !open_) text += '\n';
  }
  return text;
}

void MessageLog::AddPiece(const std::string& piece, bool closesLine) {
  // An open last line is continued: "ab" then "c\n" gives the single line "abc", while the
  // listener gets "ab" and "c\n" separately.
  if (open_)
    lines_.back() += piece;
  else
    lines_.push_back(piece);
  open_ = !closesLine;
  if (listener_) listener_(closesLine ? piece + '\n' : piece);
}

void MessageLog::Append(const std::string& message) {
  std::size_t start = 0;
  while (start < message.size()) {
    const std::size_t lf = message.find('\n', start);
    if (lf == std::string::npos) {
      AddPiece(message.substr(start), false);
      return;
    }
    AddPiece(message.substr(start, lf - start), true);
    start = lf + 1;
  }
}

int LogPrintf(MessageLog& log, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  // Measuring the length uses up the list it is given, so it runs on a copy and args stays unread
  // for FormatStringV.
  std::va_list copy;
  va_copy(copy, args);
  const int produced = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string message = FormatStringV(format, args);
  va_end(args);
  log.Append(message);
  return produced;
}

void AppendLines(MessageLog& log, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) log.Append(line + '\n');
}

void AppendLines(MessageLog& log, const std::string& text) {
  log.Append(text);
  if (!text.empty() && text.back() != '\n') log.Append("\n");
}

}  // namespace tavo
