// The user's private temporary folder and unique temporary files in it.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "win/last_error.h"
#include "win/path.h"
#include "win/user_private.h"

namespace win {

namespace {

std::mutex tempMutex;
std::string tempFolder;  // guarded by tempMutex; "" until first use

std::string SystemTempRoot() {
  const char* tmpdir = std::getenv("TMPDIR");
  // Only an absolute TMPDIR counts; unset, empty or relative gives "/tmp", so root is never empty
  // and back() is valid.
  std::string root = (tmpdir != nullptr && tmpdir[0] == '/') ? tmpdir : "/tmp";
  if (root.back() != '/') root += '/';
  return root;
}

bool IsPrivateFolderOfUser(const std::string& folder) {
  struct stat info {};
  // lstat does not follow a symbolic link, so a link at this name fails S_ISDIR even if it leads
  // to a folder.
  return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && IsPrivateToUser(info);
}

std::string DefaultTempFolder() {
  const std::string folder = SystemTempRoot() + "m7-" + std::to_string(geteuid());
  // The result is ignored because the folder may exist from an earlier run; the check below
  // decides either way.
  mkdir(folder.c_str(), 0700);
  if (IsPrivateFolderOfUser(folder)) return folder + "/";
  // Someone else holds the name: do not use it, make one of our own.
  std::string pattern = folder + "-XXXXXX";
  if (mkdtemp(pattern.data()) != nullptr) return pattern + "/";
  return SystemTempRoot();
}

}  // namespace

std::string GetTempPath() {
  std::lock_guard lock(tempMutex);
  // An empty value means not chosen yet, so SetTempPath with an empty folder makes the next call
  // here choose the default again.
  if (tempFolder.empty()) tempFolder = DefaultTempFolder();
  return tempFolder;
}

void SetTempPath(const std::string& folder) {
  const std::string resolved = folder.empty() ? std::string() : IncludeTrailingPathDelimiter(ResolvePath(folder));
  std::lock_guard lock(tempMutex);
  tempFolder = resolved;
}

std::string GetTempFileName(const std::string& folder, const std::string& prefix) {
  const std::string directory = folder.empty() ? GetTempPath() : IncludeTrailingPathDelimiter(ResolvePath(folder));
  if (std::any_of(prefix.begin(), prefix.end(), IsPathDelimiter)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  std::string pattern = directory + prefix + "XXXXXX.tmp";
  // The 4 is the length of ".tmp": mkstemps fills in the six X before it and creates the file, so
  // the name is already taken when the descriptor is closed. Deleting the file is up to the
  // caller.
  const int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    return {};
  }
  close(fd);
  return pattern;
}

}  // namespace win
