#include "win/pipe_path.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "rtl/ascii_name.h"
#include "win/last_error.h"
#include "win/object_name.h"
#include "win/posix_error.h"

namespace win {

namespace {

constexpr std::string_view kPipePrefix = "\\\\.\\pipe\\";

// Makes the folder if missing and accepts it only if it is a real folder of ours that no one else can enter.
DWORD EnsurePrivateFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return ErrorFromErrno(errno);
  }
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) {
    return ErrorFromErrno(errno);
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 077) != 0) {
    return ERROR_ACCESS_DENIED;
  }
  return ERROR_SUCCESS;
}

DWORD PipeFolder(std::string* folder) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  if (runtime && *runtime == '/' && stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) &&
      access(runtime, W_OK) == 0) {
    *folder = std::string(runtime) + "/m7-pipes";
    return EnsurePrivateFolder(*folder);
  }
  std::string base = "/tmp/m7-" + std::to_string(geteuid());
  if (DWORD error = EnsurePrivateFolder(base)) {
    return error;
  }
  *folder = base + "/pipes";
  return EnsurePrivateFolder(*folder);
}

}  // namespace

bool IsPipeName(std::string_view name) {
  std::string lower = rtl::AsciiNameKey(name);
  return lower.size() > kPipePrefix.size() && lower.compare(0, kPipePrefix.size(), kPipePrefix) == 0;
}

DWORD PipeSocketPath(std::string_view pipeName, std::string* path) {
  if (!IsPipeName(pipeName)) {
    return ERROR_INVALID_NAME;
  }
  std::string lower = rtl::AsciiNameKey(pipeName);
  std::string folder;
  if (DWORD error = PipeFolder(&folder)) {
    return error;
  }
  *path = folder + "/" + EscapeObjectName(std::string_view(lower).substr(kPipePrefix.size()));
  return path->size() < sizeof(sockaddr_un::sun_path) ? ERROR_SUCCESS : ERROR_INVALID_NAME;
}

sockaddr_un PipeSocketAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), std::min(path.size() + 1, sizeof address.sun_path));
  return address;
}

}  // namespace win
