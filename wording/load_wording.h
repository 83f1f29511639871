#pragma once
// What a front end logs around its choice of the file to load.

namespace tavo {

inline constexpr const char* kLoadingInputFile = "Loading input file...\n";
inline constexpr const char* kInputFileLoadCancelled = "..Input file load cancelled\n";
// How the window's user gets missing counts read as 0: the window has no
// such choice, so the refusal points at the ways there are.
inline constexpr const char* kNaAsZeroInWindow =
    "fill the empty cells in, or load the table with tavo-cli --na-as-zero";

}  // namespace tavo
