#pragma once
// Places where writing fails for want of room, for the tests of every file
// tavo writes: a small tmpfs mounted for one test and filled (only root may
// mount; other users skip with the reason), and /dev/full reached through a
// symbolic link, which takes the open and fails every write.
//
// Writers that put a finished file in place by renaming a temporary one
// replace such a link rather than write through it; their tests use the
// tmpfs, or a limit on the size of any file written (FileSizeLimit), which
// needs no privilege: a write past it fails as on a disk with that much room.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace tavo {

enum class FullKind { kTmpfs, kDevFull };

inline std::string FullKindName(const ::testing::TestParamInfo<FullKind>& info) {
  return info.param == FullKind::kTmpfs ? "FullTmpfs" : "DevFull";
}

// A folder in which the files named by PathFor cannot be written, once it
// is filled.
class FullFolder {
 public:
  explicit FullFolder(FullKind kind) : kind_(kind) {
    path_ = std::filesystem::temp_directory_path() /
            ("tavo_full_" + std::to_string(::getpid()) + "_" + std::to_string(next_++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    if (kind_ == FullKind::kTmpfs)
      MountFilledTmpfs();
    else if (!std::filesystem::exists("/dev/full"))
      reason_ = "/dev/full is not there";
  }
  ~FullFolder() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  FullFolder(const FullFolder&) = delete;
  FullFolder& operator=(const FullFolder&) = delete;

  // Empty when such a folder cannot be had here; SkipReason says why.
  const std::string& SkipReason() const { return reason_; }
  const std::filesystem::path& Path() const { return path_; }

  // Takes every free block of the tmpfs (files meant to be read are put
  // there first): a new file can still be created, but nothing written
  // into it. Nothing to do for /dev/full.
  void Fill() const {
    if (!mounted_) return;
    std::ofstream filler(path_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }

  // The path of a file `name` in the folder that cannot be written: on the
  // tmpfs any name, otherwise a link to /dev/full made under that name.
  std::string PathFor(const std::string& name) const {
    const std::filesystem::path file = path_ / name;
    if (kind_ == FullKind::kDevFull) std::filesystem::create_symlink("/dev/full", file);
    return file.string();
  }

 private:
  void MountFilledTmpfs() {
    if (::geteuid() != 0) {
      reason_ = "mounting a tmpfs needs root";
      return;
    }
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") != 0) {
      reason_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }

  inline static int next_ = 0;
  FullKind kind_;
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string reason_;
};

// While it lives, a write that would take any file past `bytes` fails
// (EFBIG): the signal the kernel also sends for it is ignored meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

// Skips the test, with the reason, when the folder cannot be had here.
#define TAVO_SKIP_WITHOUT(folder) \
  if (!(folder).SkipReason().empty()) GTEST_SKIP() << (folder).SkipReason()

}  // namespace tavo
