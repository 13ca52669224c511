/*
 * Wraps a POSIX file descriptor as a stream: the constructor opens it or throws, and the
 * destructor closes it. Read and Write share one loop that continues after partial transfers and
 * interrupted calls. Failed system calls become exceptions whose text comes from errno, so nothing
 * that could change errno may come between the failing call and its report.
 */
#include "rtl/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "rtl/exception.h"

namespace rtl {

namespace {

int OpenFlags(FileMode mode) {
  switch (mode) {
    case FileMode::Create:
      return O_RDWR | O_CREAT | O_TRUNC;
    case FileMode::OpenRead:
      return O_RDONLY;
    case FileMode::OpenWrite:
      // Neither creates nor truncates: the file must exist, and content that is not overwritten
      // stays.
      return O_WRONLY;
    case FileMode::OpenReadWrite:
      return O_RDWR;
    case FileMode::CreateNew:
      // O_EXCL makes the open fail if the path already exists, in one step with the creation.
      return O_RDWR | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

std::string OpenErrorMessage(const std::string& path, FileMode mode, int error) {
  const bool creating = mode == FileMode::Create || mode == FileMode::CreateNew;
  const char* verb = creating ? "Cannot create file \"" : "Cannot open file \"";
  return verb + path + "\". " + std::strerror(error);
}

}  // namespace

FileStream::FileStream(std::string path, FileMode mode) : path_(std::move(path)) {
  do {
    // CreateNew gives access to the owner alone; for Create the umask narrows 0666. O_CLOEXEC
    // keeps the descriptor from programs started later through exec.
    fd_ = ::open(path_.c_str(), OpenFlags(mode) | O_CLOEXEC, mode == FileMode::CreateNew ? 0600 : 0666);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    throw EFileError(OpenErrorMessage(path_, mode, errno));
  }
  struct stat info {};
  // A directory can be opened for reading, so it is refused here. The descriptor is closed by hand
  // because the destructor does not run when a constructor throws.
  if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd_);
    throw EFileError(OpenErrorMessage(path_, mode, EISDIR));
  }
}

FileStream::~FileStream() {
  ::close(fd_);
}

// action completes the phrase "Cannot ... file", hence wordings such as "seek in".
void FileStream::Fail(const char* action) const {
  throw EFileError(std::string("Cannot ") + action + " file \"" + path_ + "\". " + std::strerror(errno));
}

// Repeats a read or write call until count bytes moved or the call moved none (the end of the file).
template <typename Call>
size_t FileStream::Transfer(size_t count, const char* action, Call call) {
  size_t done = 0;
  while (done < count) {
    // The call gets the number of bytes already moved, so that it resumes behind them. If a later
    // call fails, the exception replaces the count, though the file position has already advanced.
    ssize_t n = call(done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      Fail(action);
    }
    if (n == 0) {
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

size_t FileStream::Read(void* buffer, size_t count) {
  auto* out = static_cast<char*>(buffer);
  return Transfer(count, "read", [&](size_t done) { return ::read(fd_, out + done, count - done); });
}

size_t FileStream::Write(const void* buffer, size_t count) {
  const auto* in = static_cast<const char*>(buffer);
  return Transfer(count, "write", [&](size_t done) { return ::write(fd_, in + done, count - done); });
}

int64_t FileStream::Seek(int64_t offset, SeekOrigin origin) {
  int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
  off_t position = ::lseek(fd_, offset, whence);
  if (position < 0) {
    // whence is one of three valid values here, so EINVAL points to the resulting position.
    if (errno == EINVAL) {
      throw EOutOfRange("Seek before the beginning of the stream");
    }
    Fail("seek in");
  }
  return position;
}

int64_t FileStream::Size() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    Fail("read the size of");
  }
  return info.st_size;
}

void FileStream::SetSize(int64_t size) {
  if (size < 0) {
    throw EOutOfRange("Negative stream size (" + std::to_string(size) + ")");
  }
  int64_t position = Position();
  if (::ftruncate(fd_, size) != 0) {
    Fail("resize");
  }
  // ftruncate does not move the position. Shrinking to 40 bytes from position 100 would let the
  // next write leave a gap of zeros, so the position is moved back to 40.
  if (position > size) {
    Seek(size, SeekOrigin::Begin);
  }
}

}  // namespace rtl
