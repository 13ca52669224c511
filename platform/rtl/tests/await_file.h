#pragma once
// Waits for what another process does to files (a ready file made, a line added to a record), woken by the
// kernel (inotify) when an entry of the folder is made, renamed in or written, instead of looking again and
// again. The limit only guards against a change that never comes.

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace rtl::testing {

// A watch on the entries of a folder: its descriptor becomes readable when an entry is made, renamed in or
// written. Made before the first look at the folder, so that a change in between is not missed.
class FolderChanges {
public:
  explicit FolderChanges(const std::string& folder) : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    watched_ = fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_MODIFY) >= 0;
  }
  ~FolderChanges() {
    if (fd_ >= 0) close(fd_);
  }
  FolderChanges(const FolderChanges&) = delete;
  FolderChanges& operator=(const FolderChanges&) = delete;

  bool Watched() const { return watched_; }
  int Fd() const { return fd_; }
  // Takes the changes that came, so that the descriptor tells only of later ones.
  void Drain() const {
    char events[4096];
    while (read(fd_, events, sizeof events) > 0) {
    }
  }

private:
  int fd_;
  bool watched_ = false;
};

// True once holds() does, looked at again after each change in folder; false when limitMs pass first or
// the folder cannot be watched.
inline bool AwaitInFolder(const std::string& folder, const std::function<bool()>& holds, int limitMs = 60000) {
  const FolderChanges changes(folder);
  if (changes.Fd() < 0) return holds();
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  bool held = holds();
  while (changes.Watched() && !held) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd changed{changes.Fd(), POLLIN, 0};
    if (poll(&changed, 1, static_cast<int>(left)) < 0 && errno != EINTR) break;
    changes.Drain();
    held = holds();
  }
  return held;
}

// True once path exists; false when limitMs pass first.
inline bool AwaitFile(const std::string& path, int limitMs = 60000) {
  const std::filesystem::path file(path);
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
  return AwaitInFolder(folder, [&] { return std::filesystem::exists(path); }, limitMs);
}

}  // namespace rtl::testing
