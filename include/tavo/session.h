#pragma once
// What an interactive front end keeps between its commands, and the start
// of an accumulation job from it as tavo's window and tavo-cli make one.
//
// A Session holds the loaded data set and its load state, the message log,
// the debug trace "tavo.dbg" (re-created at every load), the generator, the
// result tables of the last job and its last shuffle. StartRun checks the
// load state, the settings (tavo/settings.h) and the seed typed as text, in
// that order, logs the first problem in tavo's words, and runs the job on
// the session's tables, writing its files; the session then holds the seed
// the next job continues from. A program that wants values rather than a
// session calls Accumulate (tavo/run.h).

#include "core/message_log.h"    // MessageLog
#include "runs/result_tables.h"  // StatisticsCover
#include "runs/session.h"        // Session, LoadState, DataSetFigures
#include "tavo/load.h"
#include "tavo/run.h"
#include "tavo/settings.h"
#include "wording/load_wording.h"  // kLoadingInputFile, kInputFileLoadCancelled
#include "wording/run_request.h"   // StartRun, ConfirmCallback, LogProblem
#include "wording/seed_text.h"     // ParseSeedText, ReadSeedText, SeedText
