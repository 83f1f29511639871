#pragma once
// The folder a fuzz target works in: made fresh at start-up, entered, and
// removed when the process ends, so the files a load or a Run writes into
// the working directory (tavo.dbg, the reports, shuf.prn) never land beside
// the checkout and never outlive the campaign.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tavo::fuzz {

class WorkDir {
 public:
  WorkDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavo_fuzz_XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr || chdir(name.data()) != 0) std::abort();
    path_ = name.data();
  }
  ~WorkDir() {
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

 private:
  std::filesystem::path path_;
};

// Made at the first call and removed at exit (libFuzzer leaves through exit).
inline void EnterWorkDir() { static WorkDir dir; }

// Writes the bytes as given, in binary, so line ends stay as fuzzed.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes of a file, empty when there is none.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tavo::fuzz
