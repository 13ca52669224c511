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

// True once holds() does, looked at again after each change in folder; false when limitMs pass first or
// the folder cannot be watched.
inline bool AwaitInFolder(const std::string& folder, const std::function<bool()>& holds, int limitMs = 60000) {
  const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (watch < 0) return holds();
  // Watched before the first look, so that a change in between is not missed.
  const bool watched = inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_MODIFY) >= 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  bool held = holds();
  while (watched && !held) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd changes{watch, POLLIN, 0};
    if (poll(&changes, 1, static_cast<int>(left)) < 0 && errno != EINTR) break;
    char events[4096];
    while (read(watch, events, sizeof events) > 0) {
    }
    held = holds();
  }
  close(watch);
  return held;
}

// True once path exists; false when limitMs pass first.
inline bool AwaitFile(const std::string& path, int limitMs = 60000) {
  const std::filesystem::path file(path);
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
  return AwaitInFolder(folder, [&] { return std::filesystem::exists(path); }, limitMs);
}

}  // namespace rtl::testing
