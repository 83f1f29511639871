/*
 * Writes a report under a temporary name and renames it over the target once it is complete. The
 * constructor opens the file, Append adds to it and Commit closes and renames; errors on the way
 * are kept in fd_ and failed_ until Commit can log them.
 */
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
  // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives the
  // file 0644.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

bool WriteAll(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

StreamedReportFile::StreamedReportFile(std::string path) : path_(std::move(path)) {
  std::string pattern = path_ + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = mkstemp(name.data());
  if (fd_ < 0) return;
  temporary_ = name.data();
  GiveUsualPermissions(fd_);
}

StreamedReportFile::~StreamedReportFile() {
  if (fd_ >= 0) close(fd_);
  if (!committed_ && !temporary_.empty()) std::remove(temporary_.c_str());
}

void StreamedReportFile::Append(std::string_view text) {
  if (fd_ >= 0 && !failed_) failed_ = !WriteAll(fd_, text);
}

bool StreamedReportFile::Commit(MessageLog& log) {
  if (fd_ < 0) {
    LogPrintf(log, "Error opening file '%s' for writing.\n", path_.c_str());
    log.NoteUnwrittenFile(path_);
    return false;
  }
  const bool closed = close(fd_) == 0;
  // Marks the descriptor as closed, so that the destructor does not close it again.
  fd_ = -1;
  if (failed_ || !closed || std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    LogWriteFailure(log, path_);
    return false;
  }
  committed_ = true;
  return true;
}

bool ReplaceFileContents(const std::string& path, const std::string& text, MessageLog& log) {
  StreamedReportFile file(path);
  file.Append(text);
  return file.Commit(log);
}

}  // namespace tavo
