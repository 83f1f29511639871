#pragma once
// An open C file that closes itself: the owner of every file the program
// reads or writes, kept local to the function doing it.

#include <cstdio>
#include <memory>

namespace tavo {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace tavo
