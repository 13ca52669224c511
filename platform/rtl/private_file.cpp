#include "rtl/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "rtl/file_write_error.h"
#include "rtl/sync_path.h"

namespace rtl {

void CreatePrivateFolders(const std::string& folder) {
  std::filesystem::path path(folder);
  if (path.empty() || std::filesystem::is_directory(path)) return;
  if (path.has_parent_path() && path.parent_path() != path) CreatePrivateFolders(path.parent_path().string());
  if (::mkdir(path.c_str(), 0700) == 0) {
    // The new folder's entry must reach the disk too, or a file published in it could vanish with it.
    SyncPath(FolderOf(path.string()), O_RDONLY | O_DIRECTORY);
  } else if (errno != EEXIST) {
    throw EFileWriteError(folder, errno);
  }
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// True when the file holds bytes and its last one is not a line end.
bool EndsInsideALine(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size <= 0) return false;
  char last = '\n';
  return ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

}  // namespace

bool AppendToPrivateFile(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, bytes);
  return ::close(fd) == 0 && ok;
}

bool AppendLineToPrivateFile(const std::string& path, std::string_view line) {
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string_view lineEnd = line.ends_with("\r\n") ? "\r\n" : "\n";
  const bool ok = (!EndsInsideALine(fd) || WriteAll(fd, lineEnd)) && WriteAll(fd, line);
  return ::close(fd) == 0 && ok;
}

}  // namespace rtl
