#pragma once
// How the front ends word the problems of a Run's settings: the lines each
// problem logs, one LogPrintf call a line (ProblemLines), and the question
// asked before a Run that shuffles only the pooled samples after shuffling
// both (kShuffleOnlyPooledConfirmation); both are the API's
// (tavo/settings.h).

#include "core/validation.h"
#include "tavo/settings.h"
