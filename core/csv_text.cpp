/*
 * CsvText decides whether a field needs quotes and leaves the quoting to CsvQuoted.
 */
#include "core/csv_text.h"

namespace tavo {

std::string CsvQuoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string CsvText(const std::string& text) {
  // The empty test comes first because front() and back() are undefined on an empty string.
  const bool blankEnd = !text.empty() && (text.front() == ' ' || text.back() == ' ' ||
                                          text.front() == '\t' || text.back() == '\t');
  if (blankEnd || text.find_first_of(",\"\r\n") != std::string::npos) return CsvQuoted(text);
  return text;
}

}  // namespace tavo
