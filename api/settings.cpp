/*
 * Joins a problem's lines into one text without the final line break.
 */
#include "tavo/settings.h"

namespace tavo {

std::string ProblemText(const SettingProblem& problem) {
  std::string text;
  for (const std::string& line : ProblemLines(problem)) text += line;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace tavo
