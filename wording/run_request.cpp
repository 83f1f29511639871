/*
 * Takes a Run from requested settings to its outcome through a series of checks, any of which can
 * end it with a default RunOutcome. The session is updated along the way, so the checked settings
 * stay in it even when the question is declined or the seed text is refused.
 */
#include "wording/run_request.h"

#include <optional>

#include "core/validation.h"
#include "wording/seed_text.h"
#include "wording/settings_wording.h"

namespace tavo {
namespace {

// The problems come in check order; the question, when one is due, comes
// after those of the shuffles and before the rest.
bool SettingsAccepted(const SettingsCheck& check, const ConfirmCallback& confirm, MessageLog& log) {
  const std::vector<SettingProblem>& problems = check.problems;
  // Looking at the front is enough: the problems are in check order, so if the first does not
  // precede the question, no later one does.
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

void LogProblem(const SettingProblem& problem, MessageLog& log) {
  // The line goes through "%s" so that a percent sign in it is not read as a format.
  for (const std::string& line : ProblemLines(problem)) LogPrintf(log, "%s", line.c_str());
}

RunOutcome StartRun(Session& session, const RunSettings& requested, const std::string& seedText,
                    const RunObserver& observer, const ConfirmCallback& confirm) {
  if (session.State() == LoadState::kNotLoaded) {
    LogPrintf(session.log, "Can't run. Must load input data before running. Aborting.\n");
    return {};
  }
  const SettingsCheck check = ValidateSettings(session.Data(), requested);
  const std::uint32_t carriedSeed = session.settings.Seed;  // until the text gives a new one
  session.settings = check.settings;
  // The assignment above overwrote Seed as well. With 7 carried and a seed text of "x", the
  // session still holds 7 afterwards.
  session.settings.Seed = carriedSeed;
  if (!SettingsAccepted(check, confirm, session.log)) return {};
  const std::optional<std::uint32_t> seed = ReadSeedText(seedText, session.log);
  if (!seed) return {};
  session.settings.Seed = *seed;
  const RunOutcome outcome = RunAccumulation(session.Data(), session.settings, session.Tools(),
                                             session.Tables(), observer);
  session.NoteRun(outcome);
  // Without a nextSeed the session keeps the seed this Run began with.
  if (outcome.nextSeed) session.settings.Seed = *outcome.nextSeed;
  return outcome;
}

}  // namespace tavo
