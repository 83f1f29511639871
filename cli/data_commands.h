#pragma once
// The tables of tavo-cli that need no picture: "sad" (tavo_SAD.txt of the
// loaded data set), "jaccard" (the 30 class counts) and the shuffled SAD
// after a Run. Computed by the Qt-free libraries; a picture, when asked
// for, comes from the Pictures of the plotting program.

#include <cstdio>

#include "cli/batch_job.h"
#include "cli/command_state.h"
#include "cli/pictures.h"

namespace tavo {

// Run "sad" or "jaccard": the log goes to out as it is written, the
// Jaccard class counts after it, one per line. Return the exit status.
int RunSadCommand(const SadCommand& command, std::FILE* out, Pictures* pictures = nullptr);
int RunJaccardCommand(const JaccardCommand& command, std::FILE* out, Pictures* pictures = nullptr);

// After a Run with --shuffled-sad: tavo_SAD.txt of the last shuffle, and
// its picture when --sad-plot names one. True when nothing was asked for or
// the tables could be made (and the picture drawn).
bool ShuffledSad(const RunPlotRequests& requests, CommandState& session, Pictures* pictures);

// A job that asks for a picture reached a program that cannot draw one.
int RefusePicture(MessageLog& log);

}  // namespace tavo
