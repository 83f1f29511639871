/*
 * Turns the text of single lines into checked numbers and words; failure is reported by returning
 * false, and the wording of messages is left to the callers. The sizes line and the sample sizes
 * share LeadingInteger, which reads 64 bits so that its callers can test the 32-bit range
 * afterwards. Matrix rows have a digit scanner of their own, because there any character that is
 * not a digit separates cells.
 */
#include "core/input_syntax.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/int32_limits.h"

namespace tavo {
namespace {

// Compares the characters directly, so neither the locale nor a negative char value affects the
// result.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading integer at *pos (blanks and a '+' allowed before it, as the C
// library reads one); moves *pos past it. False when no digits follow or
// the value is out of the 64-bit range.
bool LeadingInteger(const std::string& text, std::size_t* pos, std::int64_t& value) {
  std::size_t i = *pos;
  while (i < text.size() && IsBlank(text[i])) ++i;
  // from_chars does not accept a '+', so it is skipped here, but only before a digit: otherwise
  // "+-5" would be read as -5.
  if (i < text.size() && text[i] == '+' && i + 1 < text.size() && IsDigit(text[i + 1])) ++i;
  const char* first = text.data() + i;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  if (end == first || error != std::errc()) return false;
  *pos = static_cast<std::size_t>(end - text.data());
  return true;
}

}  // namespace

std::string FileEnding(const std::string& path) {
  if (path.size() <= 4) return "";
  std::string ending = path.substr(path.size() - 3);
  // tolower is undefined for negative values other than EOF, hence the cast for bytes above 127.
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending;
}

bool ParseSizesLine(const std::string& line, std::int32_t& spMax, std::int32_t& qdMax) {
  std::size_t pos = 0;
  std::int64_t species = 0;
  std::int64_t samples = 0;
  // pos carries over between the calls: in "12 30" the first leaves it at 2, and the second skips
  // the blank and reads 30.
  if (!LeadingInteger(line, &pos, species) || !LeadingInteger(line, &pos, samples)) return false;
  if (species < 1 || species > kInt32Max || samples < 1 || samples > kInt32Max) return false;
  spMax = static_cast<std::int32_t>(species);
  qdMax = static_cast<std::int32_t>(samples);
  return true;
}

bool ParseSampleLine(const std::string& line, std::vector<std::int32_t>& row, std::string* badRun) {
  std::size_t k = 0;
  std::size_t i = 0;
  // Scanning stops once the row is full, so an oversized number beyond the last cell is not an
  // error.
  while (i < line.size() && k < row.size()) {
    if (!IsDigit(line[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::int64_t value = 0;
    // Accumulate with a cap so that any number of leading zeros is fine and
    // a long run cannot overflow the accumulator.
    for (; i < line.size() && IsDigit(line[i]); ++i) {
      // The largest value this can reach is 2147483647 * 10 + 9, far within 64 bits. The loop
      // still walks to the end of the run, so badRun gets all its digits.
      if (value <= kInt32Max) value = value * 10 + (line[i] - '0');
    }
    if (value > kInt32Max) {
      if (badRun) *badRun = line.substr(start, i - start);
      return false;
    }
    row[k++] = static_cast<std::int32_t>(value);
  }
  return true;
}

std::vector<std::string> SplitWords(const std::string& line, std::size_t maxWords) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (words.size() < maxWords) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Blanks at the end of the line stop the loop here instead of adding an empty word.
    if (i == line.size()) break;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool ParseSampleSize(const std::string& word, std::int32_t& size) {
  std::size_t pos = 0;
  std::int64_t value = 0;
  if (!LeadingInteger(word, &pos, value) || value < 0 || value > kInt32Max) return false;
  size = static_cast<std::int32_t>(value);
  return true;
}

bool ParseRelAbund(const std::string& word, double& value) {
  std::size_t i = 0;
  if (i < word.size() && word[i] == '+') ++i;
  const char* first = word.data() + i;
  const auto [end, error] = std::from_chars(first, word.data() + word.size(), value);
  // A number outside the range of a double, such as 1e999, is an error here too.
  if (end == first || error != std::errc()) return false;
  // from_chars also reads "inf" and "nan", which are refused here. By then value has been
  // overwritten, so callers must not use it after false.
  return std::isfinite(value) && value >= 0.0;
}

}  // namespace tavo
