/*
 * Converts a seed between typed text and a 32-bit number, logging an error line when the text is
 * no valid seed.
 */
#include "wording/seed_text.h"

#include <cctype>

#include "core/message_log.h"

namespace tavo {

std::optional<std::uint32_t> ParseSeedText(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(" \t");
  std::uint64_t value = 0;
  // Only the ends are trimmed, so "1 2", "-1" and "+1" are refused, while "007" gives 7.
  for (std::size_t i = first; i <= last; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isdigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after each digit, so value stays below 2^32 before the next multiplication and
    // cannot overflow 64 bits: 4294967295 passes, 4294967296 is refused.
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> ReadSeedText(const std::string& text, MessageLog& log) {
  const std::optional<std::uint32_t> seed = ParseSeedText(text);
  if (!seed) LogPrintf(log, "Error: Random Seed must be a whole number from 0 to 4294967295.\n");
  return seed;
}

std::string SeedText(std::uint32_t seed) {
  return FormatString("%lu", static_cast<unsigned long>(seed));
}

}  // namespace tavo
