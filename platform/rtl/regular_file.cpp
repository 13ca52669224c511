/*
 * Reads or measures a file after checking its type and owner, with the descriptor held by a scope
 * object so that every return path closes it.
 */
#include "rtl/regular_file.h"

#include <fcntl.h>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl {

namespace {

class ScopedFd {
public:
  explicit ScopedFd(int fd) : fd_(fd) {}
  ~ScopedFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  int Get() const { return fd_; }

private:
  int fd_;
};

bool IsOwnRegularFile(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_uid == ::geteuid(); }

}  // namespace

RegularFileRead ReadRegularFile(const std::string& path, size_t limit, std::string& bytes) {
  bytes.clear();
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and O_NOCTTY keeps a terminal
  // from becoming the controlling one.
  ScopedFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat info {};
  // fstat asks about the opened descriptor, so the file checked is the file read even if the path
  // is replaced meanwhile.
  if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !IsOwnRegularFile(info)) return RegularFileRead::kMissing;
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0) return RegularFileRead::kMissing;
    if (got == 0) return RegularFileRead::kRead;
    // At most one byte past the limit is kept as proof of excess: with limit 10 and 8 bytes held,
    // a read of 5 adds 3, and 11 > 10 ends the loop.
    const size_t room = limit + 1 - bytes.size();
    bytes.append(buffer, std::min(static_cast<size_t>(got), room));
    if (bytes.size() > limit) return RegularFileRead::kTooLarge;
  }
}

int64_t OwnRegularFileSize(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !IsOwnRegularFile(info)) return -1;
  return info.st_size;
}

}  // namespace rtl
