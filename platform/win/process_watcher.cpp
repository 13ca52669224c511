/*
 * Runs one detached thread that polls the pidfds of the processes given to WatchProcess and calls
 * MarkEnded on those that end. New ones pass through arrived_, guarded by mutex_, and an eventfd
 * wakes the thread to fetch them.
 */
#include "win/process_watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>

namespace win {

namespace {

class ProcessWatcher {
public:
  ProcessWatcher() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    std::thread([this] { Run(); }).detach();
  }

  void Add(std::shared_ptr<ProcessObject> process) {
    {
      std::lock_guard lock(mutex_);
      arrived_.push_back(std::move(process));
    }
    // Written after the push, so the woken thread finds the process; the eventfd stays readable
    // until read, so a write made before poll starts is not lost.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
  }

private:
  void Run() {
    std::vector<std::shared_ptr<ProcessObject>> watched;
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        watched.insert(watched.end(), arrived_.begin(), arrived_.end());
        arrived_.clear();
      }
      // Slot 0 is the eventfd, which puts watched[i] at fds[i + 1].
      std::vector<pollfd> fds{{wakeFd_, POLLIN, 0}};
      for (const auto& process : watched) fds.push_back({process->PidFd(), POLLIN, 0});
      if (poll(fds.data(), fds.size(), -1) < 0) continue;  // EINTR
      if (fds[0].revents != 0) {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t read_ = read(wakeFd_, &count, sizeof count);
      }
      // Ended processes are dropped, since their pidfds stay readable and would make each later
      // poll return at once.
      std::vector<std::shared_ptr<ProcessObject>> running;
      for (size_t i = 0; i < watched.size(); ++i) {
        if (fds[i + 1].revents != 0) {
          watched[i]->MarkEnded();
        } else {
          running.push_back(std::move(watched[i]));
        }
      }
      watched = std::move(running);
    }
  }

  const int wakeFd_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<ProcessObject>> arrived_;
};

}  // namespace

void WatchProcess(std::shared_ptr<ProcessObject> process) {
  static ProcessWatcher* watcher = new ProcessWatcher;  // lives as long as the process
  watcher->Add(std::move(process));
}

}  // namespace win
