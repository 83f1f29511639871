#pragma once
// The log lines of a shuffle of individuals: the null model used, its
// countdown and warnings, and the totals of the table it made. A shuffle
// reports as values (random/null_models.h); the run loop words the report
// here, in the run's place in the log.

#include "core/message_log.h"
#include "core/settings.h"
#include "random/null_models.h"

namespace tavo {

// The lines of a shuffle under settings that made table.
void LogShuffle(const RunSettings& settings, const ShuffledTable& table, MessageLog& log);

}  // namespace tavo
