#pragma once
// One job on a thread of its own (BackgroundThread, of the public
// tavo/threads.h): the thread that runs it is that job's thread in the
// sense of the contract of worker_pool.h.

#include "tavo/threads.h"
