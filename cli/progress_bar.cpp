/*
 * Keeps a one-line bar by rewriting the same terminal line. A zero range_ means no bar, and shown_
 * records whether there is one to erase. Log writers must call BeforeLog and AfterLog in pairs
 * around their output.
 */
#include "cli/progress_bar.h"

#include <unistd.h>

#include <string>

namespace tavo {

namespace {
bool IsTerminal(std::FILE* stream) { return stream != nullptr && isatty(fileno(stream)); }
}  // namespace

ProgressBar::ProgressBar(std::FILE* stream, std::FILE* logStream)
    : stream_(stream), enabled_(IsTerminal(stream)), sharesTerminal_(IsTerminal(logStream)) {}

void ProgressBar::SetRange(std::int32_t runs) {
  range_ = runs;
  position_ = 0;
  Draw();
}

void ProgressBar::SetPosition(std::int32_t position) {
  position_ = position;
  Draw();
}

void ProgressBar::BeforeLog() {
  if (sharesTerminal_) Erase();
}

void ProgressBar::AfterLog(bool lineComplete) {
  if (!sharesTerminal_) return;
  // An unfinished line also holds back SetPosition's redraws until a later piece completes it.
  midLine_ = !lineComplete;
  Draw();
}

void ProgressBar::Finish() {
  Erase();
  range_ = 0;
}

void ProgressBar::Draw() {
  // A log line still being written owns the terminal line.
  if (!enabled_ || range_ <= 0 || midLine_) return;
  constexpr int kWidth = 40;
  // At 25 of 200 runs, 40 * 25 / 200 gives 5 '#' and 35 '-'. The 64-bit product cannot overflow.
  const int filled = static_cast<int>(static_cast<std::int64_t>(kWidth) * position_ / range_);
  const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '-');
  std::fprintf(stream_, "\r[%s] %d/%d runs", bar.c_str(), position_, range_);
  std::fflush(stream_);
  shown_ = true;
}

void ProgressBar::Erase() {
  if (!shown_) return;
  std::fputs("\r\033[K", stream_);
  std::fflush(stream_);
  shown_ = false;
}

}  // namespace tavo
