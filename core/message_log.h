#pragma once
// The message log of tavo/message_log.h, with the formatting its writers in
// the layers use.

#include "core/formatted_text.h"  // the messages' formatting, for the writers of the log
#include "tavo/message_log.h"
