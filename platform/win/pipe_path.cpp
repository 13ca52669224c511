/*
 * Maps a pipe name to a socket file: the name is folded to one letter case, its prefix cut off,
 * and the remainder escaped into a file name within the user's runtime folder.
 */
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
#include "win/runtime_folder.h"

namespace win {

namespace {

constexpr std::string_view kPipePrefix = "\\\\.\\pipe\\";

}  // namespace

bool IsPipeName(std::string_view name) {
  std::string lower = rtl::AsciiNameKey(name);
  // The prefix alone is 9 characters and names no pipe, so something must follow it.
  return lower.size() > kPipePrefix.size() && lower.compare(0, kPipePrefix.size(), kPipePrefix) == 0;
}

DWORD PipeSocketPath(std::string_view pipeName, std::string* path) {
  if (!IsPipeName(pipeName)) {
    return ERROR_INVALID_NAME;
  }
  std::string lower = rtl::AsciiNameKey(pipeName);
  std::string folder;
  if (DWORD error = UserRuntimeFolder(kPipeFolderLeaf, &folder)) {
    return error;
  }
  *path = folder + "/" + EscapeObjectName(std::string_view(lower).substr(kPipePrefix.size()));
  // Strictly less leaves room for the terminator. The path is already stored even when it is too
  // long.
  return path->size() < sizeof(sockaddr_un::sun_path) ? ERROR_SUCCESS : ERROR_INVALID_NAME;
}

sockaddr_un PipeSocketAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), std::min(path.size() + 1, sizeof address.sun_path));
  return address;
}

}  // namespace win
