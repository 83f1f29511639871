#include "core/read_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace tavo {
namespace {

// Whatever a reader throws ends in the log and a false, the sizes no memory
// or vector can hold in the reader's own words.
TEST(ReadWithinEdge, EveryThrowEndsAsARefusalInTheLog) {
  const struct {
    const char* name;
    std::function<bool()> read;
    bool result;
    const char* log;
  } cases[] = {
      {"read", [] { return true; }, true, ""},
      {"refused", [] { return false; }, false, ""},
      {"bad_alloc", []() -> bool { throw std::bad_alloc(); }, false, "no room\n"},
      {"length_error", []() -> bool { throw std::length_error("vector::reserve"); }, false,
       "no room\n"},
      {"out_of_range", []() -> bool { throw std::out_of_range("at 9"); }, false,
       "Error: the input could not be read (at 9).\n"},
      {"runtime_error", []() -> bool { throw std::runtime_error("bad heap"); }, false,
       "Error: the input could not be read (bad heap).\n"},
      {"no std::exception", []() -> bool { throw 7; }, false,
       "Error: the input could not be read.\n"},
  };
  for (const auto& c : cases) {
    MessageLog log;
    EXPECT_EQ(ReadWithinEdge(
                  c.read, [&] { log.Append("no room\n"); }, log),
              c.result)
        << c.name;
    EXPECT_EQ(log.Text(), c.log) << c.name;
  }
}

}  // namespace
}  // namespace tavo
