#pragma once
// Reading text files line by line, lines of any length.

#include <cstdio>
#include <string>

namespace tavo {

// Reads the next line into `line` without its line feed; a carriage return
// just before the line feed is dropped too, so files written with CR LF line
// ends read as they would on the platform that wrote them. False at the end
// of the file when nothing was left to read (a last line without a line feed
// still counts as a line).
bool ReadLine(std::FILE* file, std::string& line);

}  // namespace tavo
