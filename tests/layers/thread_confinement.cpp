/*
 * Walks a source tree and collects the lines that name a standard thread type where that is not
 * allowed. The walk prunes build and hidden folders, leaves out the folders that may start
 * threads, and passes the remaining sources to CheckFile, which matches plain text, comments
 * included.
 */
#include "thread_confinement.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace tavo {
namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".cpp";
}

// Applies at any depth, but not to the root itself, which the walk never yields as an entry.
bool Skipped(const fs::path& dir) {
  const std::string name = dir.filename().string();
  return name.starts_with(".") || name.starts_with("build");
}

// The closing slash keeps a folder such as threads_old from passing.
bool MayStartThreads(const fs::path& relative) {
  const std::string path = relative.generic_string();
  return path.starts_with("threads/") || path.starts_with("tests/threads/");
}

void CheckFile(const fs::path& root, const fs::path& file, std::vector<std::string>& found) {
  // The word boundary lets longer names through, and this_thread does not match either. The '?' in
  // the pattern keeps this line from matching itself.
  static const std::regex named(R"(\bstd::j?thread\b)");
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (std::regex_search(line, named))
      found.push_back(fs::relative(file, root).generic_string() + ":" + std::to_string(n) + ": " +
                      line);
}

}  // namespace

std::vector<std::string> ThreadsOutsideTheirLayer(const fs::path& root) {
  std::vector<std::string> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && Skipped(it->path())) {
      // Works on the iterator, before the next ++ would descend, which is why this is not a
      // range-based for.
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && IsSource(it->path()) &&
        !MayStartThreads(fs::relative(it->path(), root)))
      CheckFile(root, it->path(), found);
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace tavo
