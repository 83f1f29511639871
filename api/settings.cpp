#include "tavo/settings.h"

#include "core/message_log.h"
#include "wording/settings_wording.h"

namespace tavo {
namespace {

// The problems come in check order; the question, when one is due, comes
// after those of the shuffles and before the rest.
bool SettingsAccepted(const SettingsCheck& check, const ConfirmCallback& confirm, MessageLog& log) {
  const std::vector<SettingProblem>& problems = check.problems;
  if (!problems.empty() && PrecedesConfirmation(problems.front().rule)) {
    LogProblem(problems.front(), log);
    return false;
  }
  if (check.askShuffleOnlyPooled && confirm && !confirm()) return false;
  if (!problems.empty()) {
    LogProblem(problems.front(), log);
    return false;
  }
  return true;
}

}  // namespace

std::string ProblemText(const SettingProblem& problem) {
  std::string text;
  for (const std::string& line : ProblemLines(problem)) text += line;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::optional<std::uint32_t> SeedToStart(const SettingsCheck& check, const std::string& seedText,
                                         const ConfirmCallback& confirm, MessageLog& log) {
  if (!SettingsAccepted(check, confirm, log)) return std::nullopt;
  return ReadSeedText(seedText, log);
}

}  // namespace tavo
