#pragma once
// The runs done, as a bar on a terminal's standard error. The log goes to
// standard output on the same terminal, so the bar steps aside (its line is
// erased) while the log writes, and is drawn again below once a log line is
// complete.

#include <cstdint>
#include <cstdio>

namespace tavo {

class ProgressBar {
 public:
  // Draws on stream only when it is a terminal; otherwise does nothing. The
  // bar steps aside for the log only when the log (logStream) goes to a
  // terminal too.
  ProgressBar(std::FILE* stream, std::FILE* logStream);

  void SetRange(std::int32_t runs);
  void SetPosition(std::int32_t position);
  // Around every piece of log output; lineComplete when it ended a line.
  void BeforeLog();
  void AfterLog(bool lineComplete);
  // Erases the bar for good.
  void Finish();

 private:
  void Draw();
  void Erase();

  std::FILE* stream_;
  bool enabled_;
  bool sharesTerminal_;
  bool shown_ = false;
  bool midLine_ = false;
  std::int32_t range_ = 0;
  std::int32_t position_ = 0;
};

}  // namespace tavo
