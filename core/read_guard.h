#pragma once
// The edge of a reader: whatever a damaged or oversized input makes the
// reading throw ends there as a refusal in the log, never as an abort. A
// size no vector can hold (length_error) is refused as one memory cannot
// hold; anything else the reading throws is named as an unreadable input.

#include <exception>
#include <new>
#include <stdexcept>

#include "core/message_log.h"

namespace tavo {

// read() -> bool; outOfMemory() logs the reader's own words for a table too
// large. False (logged) when read throws.
template <class Read, class OutOfMemory>
bool ReadWithinEdge(Read&& read, OutOfMemory&& outOfMemory, MessageLog& log) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    outOfMemory();
  } catch (const std::length_error&) {
    outOfMemory();
  } catch (const std::exception& e) {
    LogPrintf(log, "Error: the input could not be read (%s).\n", e.what());
  } catch (...) {
    LogPrintf(log, "Error: the input could not be read.\n");
  }
  return false;
}

}  // namespace tavo
