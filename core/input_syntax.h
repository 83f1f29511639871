#pragma once
// The syntax of the input files' lines, as pure functions of the line text.

#include <cstdint>
#include <string>
#include <vector>

namespace tavo {

// The ending that decides a file's format: the last three characters of the
// path in lower case; empty for a path of four characters or fewer, which
// cannot be a name and an extension.
std::string FileEnding(const std::string& path);

// Line 2 of both formats: the number of species, then of samples, as two
// leading decimal integers. False unless both are there, positive and fit a
// signed 32-bit integer; anything after the second number is ignored.
bool ParseSizesLine(const std::string& line, std::int32_t& spMax, std::int32_t& qdMax);

// A sample line of a matrix file: every run of decimal digits is one cell,
// every other character only separates runs (so a minus sign is dropped and
// 2.5 gives the two cells 2 and 5). The k-th run fills row[k]; missing runs
// leave 0 and runs beyond the row are ignored. False, with the offending
// digits in *badRun, when a cell does not fit a signed 32-bit integer.
bool ParseSampleLine(const std::string& line, std::vector<std::int32_t>& row, std::string* badRun);

// The white-space separated words of a line, at most maxWords of them.
std::vector<std::string> SplitWords(const std::string& line, std::size_t maxWords);

// A vector file's sample size: the leading integer of the word ("12abc" is
// 12). False when the word does not begin with a number or the number is
// negative or does not fit a signed 32-bit integer.
bool ParseSampleSize(const std::string& word, std::int32_t& size);

// A vector file's relative abundance: the leading decimal number of the
// word, read the same under every locale. False when the word does not begin
// with a number or the number is negative, infinite or not a number.
bool ParseRelAbund(const std::string& word, double& value);

}  // namespace tavo
