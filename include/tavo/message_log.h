#pragma once
// The log every call of the API writes to: an ordered list of plain lines,
// the last one possibly open, and the files that could not be written. A
// front end shows the lines its own way (a log box, standard output).

#include "core/message_log.h"  // MessageLog, LogPrintf
