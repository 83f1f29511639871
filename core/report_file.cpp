#include "core/report_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "core/write_failure.h"

namespace tavo {
namespace {

// mkstemp creates its file readable by the owner only; a report should get
// the permissions any other new file of the user gets.
void GiveUsualPermissions(int fd) {
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::string& text, MessageLog& log) {
  std::string pattern = path + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    LogPrintf(log, "Error opening file '%s' for writing.\n", path.c_str());
    log.NoteUnwrittenFile(path);
    return false;
  }
  GiveUsualPermissions(fd);
  const bool written = WriteAll(fd, text);
  const bool closed = close(fd) == 0;
  if (!written || !closed || std::rename(name.data(), path.c_str()) != 0) {
    std::remove(name.data());
    LogWriteFailure(log, path);
    return false;
  }
  return true;
}

}  // namespace tavo
