#include "core/line_reader.h"

namespace tavo {

// Byte by byte rather than fgets: a NUL byte in a damaged file must not hide
// the line feed after it and merge two lines.
bool ReadLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::getc(file);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line.push_back(static_cast<char>(c));
    c = std::getc(file);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace tavo
