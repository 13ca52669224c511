#include "win/dead_sockets.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace win {

namespace {

// The paths bound by the system's Unix sockets (of this network namespace): a socket file whose path is
// among them has a live owner.
std::set<std::string> BoundSocketPaths() {
  std::set<std::string> paths;
  std::ifstream table("/proc/net/unix");
  std::string line;
  std::getline(table, line);  // the column names
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string skipped;
    for (int field = 0; field < 7 && fields >> skipped; ++field) {
    }
    std::string path;
    std::getline(fields >> std::ws, path);
    if (!path.empty() && path[0] == '/') paths.insert(path);
  }
  return paths;
}

// Whether a connection to the socket is refused: nobody listens on it.
bool RefusesConnection(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const bool refused = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
                       errno == ECONNREFUSED;
  close(fd);
  return refused;
}

std::vector<std::string> OwnSockets(const std::string& folder) {
  std::vector<std::string> sockets;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return sockets;
  while (const dirent* entry = readdir(listing)) {
    const std::string path = folder + "/" + entry->d_name;
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == geteuid())
      sockets.push_back(path);
  }
  closedir(listing);
  return sockets;
}

}  // namespace

void RemoveDeadSockets(const std::string& folder) {
  // Listed before the bound paths are read: a socket made meanwhile is not among the candidates.
  const std::vector<std::string> candidates = OwnSockets(folder);
  if (candidates.empty()) return;
  const std::set<std::string> bound = BoundSocketPaths();
  for (const std::string& path : candidates) {
    // A socket of another network namespace is not listed: the connection attempt decides.
    if (!bound.contains(path) && RefusesConnection(path)) unlink(path.c_str());
  }
}

}  // namespace win
