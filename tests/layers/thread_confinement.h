#pragma once
// The check that threads are started in one place only: no source file
// outside threads/ (and its tests, tests/threads/) names the standard
// library's thread or jthread type, so every computation goes through the
// one pool and its contract.

#include <filesystem>
#include <string>
#include <vector>

namespace tavo {

// Every line of a source file under root, outside threads/ and
// tests/threads/, that names either type, as "file:line: text of the
// line" (paths relative to root). Build folders (build*) and
// hidden ones are not read.
std::vector<std::string> ThreadsOutsideTheirLayer(const std::filesystem::path& root);

}  // namespace tavo
