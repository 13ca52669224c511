/*
 * Puts POSIX files behind Windows-style handles. OpenDiskFile checks the request, turns access and
 * disposition into open flags and wraps the descriptor in a DiskFile, whose Read and Write then
 * serve the handle. Failures of the system calls are turned from errno into the thread's last
 * error.
 */
#include "win/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "win/file_io.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/path.h"
#include "win/posix_error.h"

namespace win {

namespace {

class DiskFile : public KernelObject {
public:
  DiskFile(int fd, bool canRead, bool canWrite) : fd_(fd), canRead_(canRead), canWrite_(canWrite) {}
  // The object owns the descriptor, which closes when the last shared_ptr to it goes.
  ~DiskFile() override { ::close(fd_); }

  BOOL Read(void* buffer, DWORD size, DWORD* read) override {
    if (!canRead_) return FailWithError(ERROR_ACCESS_DENIED);
    ssize_t done;
    do {
      done = ::read(fd_, buffer, size);
    } while (done < 0 && errno == EINTR);
    if (done < 0) return FailWithError(ErrorFromErrno(errno));
    // At the end of the file this is 0 and the call still succeeds, which is how a reader knows to
    // stop. On failure the count is left untouched.
    if (read) *read = static_cast<DWORD>(done);
    return TRUE;
  }

  BOOL Write(const void* buffer, DWORD size, DWORD* written) override {
    if (!canWrite_) return FailWithError(ERROR_ACCESS_DENIED);
    const auto* bytes = static_cast<const char*>(buffer);
    DWORD total = 0;
    // A write may take fewer bytes than asked: if 6 of 10 go out, the next round starts at byte 6
    // with 4 left. A size of 0 succeeds without a system call.
    while (total < size) {
      const ssize_t done = ::write(fd_, bytes + total, size - total);
      if (done < 0 && errno == EINTR) continue;
      if (done < 0) {
        // Bytes written before the error stay in the file, so the caller is told how many.
        if (written) *written = total;
        return FailWithError(ErrorFromErrno(errno));
      }
      total += static_cast<DWORD>(done);
    }
    if (written) *written = total;
    return TRUE;
  }

private:
  const int fd_;
  const bool canRead_;
  const bool canWrite_;
};

bool CreationFlags(DWORD disposition, int& flags) {
  switch (disposition) {
    case CREATE_NEW: flags = O_CREAT | O_EXCL; return true;
    case CREATE_ALWAYS: flags = O_CREAT | O_TRUNC; return true;
    // Without O_CREAT a missing file makes open fail.
    case OPEN_EXISTING: flags = 0; return true;
    case OPEN_ALWAYS: flags = O_CREAT; return true;
    case TRUNCATE_EXISTING: flags = O_TRUNC; return true;
    default: return false;
  }
}

}  // namespace

HANDLE OpenDiskFile(std::string_view name, DWORD desiredAccess, DWORD creationDisposition) {
  const bool canRead = (desiredAccess & (GENERIC_READ | GENERIC_ALL)) != 0;
  const bool canWrite = (desiredAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0;
  int flags = 0;
  // Bad requests are refused before the file system is touched, so they neither create nor empty a
  // file.
  if (name.empty() || !CreationFlags(creationDisposition, flags) || (!canRead && !canWrite) ||
      (creationDisposition == TRUNCATE_EXISTING && !canWrite)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  flags |= canRead && canWrite ? O_RDWR : canWrite ? O_WRONLY : O_RDONLY;
  const std::string path = ResolvePath(std::string(name));
  struct stat info {};
  // Checked first because open would accept a folder for reading. A failing stat is no error yet:
  // the file may be about to be created.
  if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  int fd;
  do {
    // O_CLOEXEC keeps the descriptor out of programs this process starts.
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Only CREATE_NEW passes O_EXCL, so its clash with an existing file gets its own error code.
    SetLastError(creationDisposition == CREATE_NEW && errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  return AddHandle(std::make_shared<DiskFile>(fd, canRead, canWrite));
}

}  // namespace win
