#pragma once
// What a front end logs around its choice of the file to load.

namespace tavo {

inline constexpr const char* kLoadingInputFile = "Loading input file...\n";
inline constexpr const char* kInputFileLoadCancelled = "..Input file load cancelled\n";

}  // namespace tavo
