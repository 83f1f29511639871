#pragma once
// The lines of a message log, for outcomes that hand them over as values.

#include <string>
#include <vector>

#include "core/message_log.h"

namespace tavo {

std::vector<std::string> LogLines(const MessageLog& log);

}  // namespace tavo
