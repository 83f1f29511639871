#pragma once
// The seed of a Run as a person types it, read at every Run.

#include <cstdint>
#include <optional>
#include <string>

#include "core/message_log.h"

namespace tavo {

// An unsigned decimal number from 0 to 4294967295, blanks around it allowed;
// anything else (a sign, letters, a value too large) gives no seed, so that
// a Run never starts from a number the user did not type.
std::optional<std::uint32_t> ParseSeedText(const std::string& text);

// ParseSeedText, with the reason in the log when the text gives no seed.
std::optional<std::uint32_t> ReadSeedText(const std::string& text, MessageLog& log);

// The seed as a front end shows it.
std::string SeedText(std::uint32_t seed);

}  // namespace tavo
