#include "rtl/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string_view>

#include "rtl/file_write_error.h"
#include "rtl/sync_path.h"

namespace rtl {

namespace {

[[noreturn]] void FailWriting(const std::string& path, int error) { throw EFileWriteError(path, error); }

// "/folder/.name." : the start of the temporary files of a target.
std::string TemporaryStem(const std::string& path) {
  return FolderOf(path) + "/." + std::filesystem::path(path).filename().string() + ".";
}

// A fresh file created newFileMode less the umask (the mode a new target gets), under a name no other
// writer picks: "<stem><process id>-<counter>-<time>.tmp".
int CreateTemporary(const std::string& path, unsigned newFileMode, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = TemporaryStem(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    temp = stem + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(now % 1000000) + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  return -1;
}

// True for "<digits>-<digits>-<digits>.tmp", the part of a temporary name after its stem.
bool IsTemporarySuffix(std::string_view suffix) {
  if (!suffix.ends_with(".tmp")) {
    return false;
  }
  suffix.remove_suffix(4);
  int numbers = 0;
  bool inNumber = false;
  for (char c : suffix) {
    if (c >= '0' && c <= '9') {
      numbers += inNumber ? 0 : 1;
      inNumber = true;
    } else if (c == '-' && inNumber) {
      inNumber = false;
    } else {
      return false;
    }
  }
  return numbers == 3 && inNumber;
}

// Under the lock no writer is half way: a temporary file of the target is a killed writer's leftover.
void RemoveLeftoverTemporaries(const std::string& path) {
  const std::string prefix = "." + std::filesystem::path(path).filename().string() + ".";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && IsTemporarySuffix(std::string_view(name).substr(prefix.size()))) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

// The file a chain of symbolic links ends at (its last component only: folders may be links freely).
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) {
      break;
    }
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) {
      break;
    }
    path = link.is_absolute() ? link.string() : (std::filesystem::path(path).parent_path() / link).string();
  }
  return path;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// An open lock file locked exclusively, or -1 with errno set. The holder before us removes the lock
// file on release: a lock won on a removed file is let go and the new file locked.
int LockExclusively(const std::string& lockPath) {
  for (;;) {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kPrivateFileMode);
    if (fd < 0) {
      return -1;
    }
    int locked;
    do {
      locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    struct stat held {};
    struct stat current {};
    if (locked == 0 && ::fstat(fd, &held) == 0 && ::stat(lockPath.c_str(), &current) == 0 &&
        SameFile(held, current)) {
      return fd;
    }
    const int error = errno;
    ::close(fd);
    if (locked != 0) {
      errno = error;
      return -1;
    }
  }
}

// An existing target keeps its permission bits on the file that replaces it.
bool KeepTargetMode(int fd, const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return true;
  }
  return ::fchmod(fd, info.st_mode & 07777) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail the write.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

FileWriteLock::FileWriteLock(const std::string& path)
    : target_(FollowLinks(path)), lockPath_(TemporaryStem(target_) + "lock") {
  fd_ = LockExclusively(lockPath_);
  if (fd_ < 0) {
    FailWriting(path, errno);
  }
}

FileWriteLock::~FileWriteLock() {
  ::unlink(lockPath_.c_str());
  ::close(fd_);
}

void WriteLockedFileAtomically(const FileWriteLock& lock, std::string_view bytes, unsigned newFileMode) {
  const std::string& path = lock.Target();
  RemoveLeftoverTemporaries(path);
  std::string temp;
  int fd = CreateTemporary(path, newFileMode, temp);
  if (fd < 0) {
    FailWriting(path, errno);
  }
  bool written = WriteAll(fd, bytes) && KeepTargetMode(fd, path) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temp.c_str(), path.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temp.c_str());
    FailWriting(path, error);
  }
  SyncFolder(FolderOf(path));
}

void WriteFileAtomically(const std::string& path, std::string_view bytes, unsigned newFileMode) {
  FileWriteLock lock(path);
  WriteLockedFileAtomically(lock, bytes, newFileMode);
}

}  // namespace rtl
