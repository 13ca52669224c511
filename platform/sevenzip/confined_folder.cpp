/*
 * Walks from an open root down to an entry one component at a time, each step relative to the
 * descriptor of the folder before it. Open must succeed before Reach, and components must hold
 * neither "/" nor "..", which openat would resolve.
 */
#include "sevenzip/confined_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sevenzip {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

int EnterFolder(int parent, const std::string& name) {
  // EEXIST passes because entries share folders; openat then fails if the name is a file or a
  // link.
  if (mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  return openat(parent, name.c_str(), kFolderFlags);
}

int CreateFile(int parent, const std::string& name) {
  // The mode counts only for a new file; fchmod below sets it on one that already existed.
  const int fd = openat(parent, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat info{};
  // An entry named twice may have met a folder or something else than a plain file.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fchmod(fd, 0600) != 0) {
    const int saved = S_ISREG(info.st_mode) ? errno : EISDIR;
    close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}

}  // namespace

bool ConfinedFolder::Open(const std::string& root) {
  root_ = open(root.c_str(), kFolderFlags);
  return root_ >= 0;
}

ConfinedFolder::~ConfinedFolder() {
  if (root_ >= 0) close(root_);
}

int ConfinedFolder::Reach(const std::vector<std::string>& components, bool asFile) const {
  // The walk closes each folder it leaves, so it starts on a duplicate and root_ stays open for
  // the next entry.
  int current = dup(root_);
  if (current < 0) return -1;
  // With asFile components must not be empty, or size() - 1 wraps.
  const size_t folders = asFile ? components.size() - 1 : components.size();
  for (size_t i = 0; i < folders; ++i) {
    const int next = EnterFolder(current, components[i]);
    const int saved = errno;
    close(current);
    if (next < 0) {
      errno = saved;
      return -1;
    }
    current = next;
  }
  if (!asFile) return current;
  const int file = CreateFile(current, components.back());
  const int saved = errno;
  close(current);
  errno = saved;
  return file;
}

}  // namespace sevenzip
