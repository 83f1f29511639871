#pragma once
// The start of an accumulation Run as both front ends make it: the load
// state, the settings and the seed are checked in that order, the first
// problem is logged in the words users know, and only then does the Run
// itself begin (run_loop.h).

#include <functional>
#include <string>

#include "core/settings.h"
#include "core/validation.h"
#include "runs/run_loop.h"
#include "runs/run_observer.h"
#include "runs/session.h"

namespace tavo {

// Asked when "Shuffle only pooled", "Shuffle individuals" and "Shuffle sample
// order" are all on: true to go on, false to stop the Run without a word.
// An empty callback counts as going on.
using ConfirmCallback = std::function<bool()>;

// Needs a loaded data set; validates `requested` against it (keeping the
// result in session.settings), reads the seed from seedText, runs, and
// notes the outcome in the session's load state and seed.
RunOutcome StartRun(Session& session, const RunSettings& requested, const std::string& seedText,
                    const RunObserver& observer = {}, const ConfirmCallback& confirm = {});

// Logs the lines of problem.
void LogProblem(const SettingProblem& problem, MessageLog& log);

}  // namespace tavo
