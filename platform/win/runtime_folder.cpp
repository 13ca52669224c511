#include "win/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>

#include "win/dead_sockets.h"
#include "win/last_error.h"
#include "win/posix_error.h"
#include "win/user_private.h"

namespace win {

namespace {

// Makes the folder if missing and accepts it only if it is a real folder of ours that no one else can enter.
DWORD EnsurePrivateFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return ErrorFromErrno(errno);
  }
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) {
    return ErrorFromErrno(errno);
  }
  if (!S_ISDIR(info.st_mode) || !IsPrivateToUser(info)) {
    ReportRefusedObject(folder, info);
    return ERROR_ACCESS_DENIED;
  }
  return ERROR_SUCCESS;
}

DWORD FindUserRuntimeFolder(const std::string& leaf, std::string* folder) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  if (runtime && *runtime == '/' && stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) &&
      access(runtime, W_OK) == 0) {
    *folder = std::string(runtime) + "/m7-" + leaf;
    return EnsurePrivateFolder(*folder);
  }
  std::string base = "/tmp/m7-" + std::to_string(geteuid());
  if (DWORD error = EnsurePrivateFolder(base)) {
    *folder = base;
    return error;
  }
  *folder = base + "/" + leaf;
  return EnsurePrivateFolder(*folder);
}

// The first use of a folder in a process clears what killed processes left there.
void SweepOnFirstUse(const std::string& folder) {
  static std::mutex mutex;
  static std::set<std::string>* swept = new std::set<std::string>();
  std::lock_guard lock(mutex);
  if (swept->insert(folder).second) RemoveDeadSockets(folder);
}

}  // namespace

DWORD UserRuntimeFolder(const std::string& leaf, std::string* folder) {
  const DWORD error = FindUserRuntimeFolder(leaf, folder);
  if (error == ERROR_SUCCESS) SweepOnFirstUse(*folder);
  return error;
}

DWORD CheckUserRuntimeFolders(std::string* refused) {
  for (const char* leaf : {kPipeFolderLeaf, kWindowFolderLeaf}) {
    if (DWORD error = UserRuntimeFolder(leaf, refused)) return error;
  }
  return ERROR_SUCCESS;
}

}  // namespace win
