#pragma once
// Work off a front end's own thread: a window whose event loop must stay
// free runs a job on a BackgroundThread, under the contract of the
// threading layer (one job's thread owns what the job owns until Join; what
// crosses meanwhile is the front end's to relay). The computations make
// their own pools; nothing here changes their results.

#include "threads/background_thread.h"  // BackgroundThread
