/*
 * Opens a path just long enough to fsync it, turning a failed open or fsync into an exception.
 */
#include "rtl/sync_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "rtl/file_write_error.h"

namespace rtl {

std::string FolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

void SyncPath(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) throw EFileWriteError(path, errno);
  int synced = ::fsync(fd);
  // Saved before close, which may overwrite errno.
  int error = errno;
  ::close(fd);
  if (synced != 0) throw EFileWriteError(path, error);
}

}  // namespace rtl
