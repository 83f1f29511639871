#pragma once
// The values of command-line flags as typed: whole numbers and
// comma-separated lists, read strictly so that a bad value gets a message.

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace tavo {

// The items between commas, empty ones kept.
inline std::vector<std::string> CommaItems(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return items;
}

// The whole text must be the number: no blanks, signs only where from_chars
// takes them.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A comma-separated list; nothing when any item is not a number.
template <class T>
std::optional<std::vector<T>> ParseList(const std::string& text) {
  std::vector<T> values;
  for (const std::string& item : CommaItems(text)) {
    const std::optional<T> value = ParseWhole<T>(item);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

}  // namespace tavo
