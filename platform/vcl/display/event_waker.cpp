/*
 * Polls a descriptor on a background thread and posts one message when input waits, then stays
 * quiet until Rearm. The UI thread steers the watcher with single bytes through a pipe, which also
 * interrupts its endless poll.
 */
#include "vcl/display/event_waker.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "rtl/exception.h"
#include "win/message_queue.h"

namespace vcl::display {

namespace {

constexpr char kRearm = 'r';
constexpr char kQuit = 'q';

}  // namespace

EventWaker::EventWaker(int fd, win::HWND target, win::UINT message) : fd_(fd), target_(target), message_(message) {
  if (pipe2(control_, O_CLOEXEC) != 0) throw rtl::Exception("Cannot make the display's wake-up pipe");
  thread_ = std::thread([this] { Watch(); });
}

EventWaker::~EventWaker() {
  // The thread must have ended before the pipe it polls is closed.
  Signal(kQuit);
  thread_.join();
  close(control_[0]);
  close(control_[1]);
}

void EventWaker::Rearm() {
  if (announced_.exchange(false)) Signal(kRearm);
}

void EventWaker::Signal(char command) {
  while (write(control_[1], &command, 1) < 0 && errno == EINTR) {
  }
}

void EventWaker::Watch() {
  bool armed = true;
  for (;;) {
    // While disarmed the input is not asked for, since unread bytes would make poll return at
    // once, over and over.
    pollfd fds[2] = {{control_[0], POLLIN, 0}, {fd_, static_cast<short>(armed ? POLLIN : 0), 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents & POLLIN) {
      char commands[64];
      ssize_t count = read(control_[0], commands, sizeof commands);
      for (ssize_t i = 0; i < count; ++i) {
        if (commands[i] == kQuit) return;
        if (commands[i] == kRearm) armed = true;
      }
    }
    // A closed connection wakes the UI thread too: its next read reports the loss.
    if (armed && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      armed = false;
      // Set before the post: otherwise the UI thread could call Rearm first, find false and send
      // nothing, and the watcher would stay disarmed.
      announced_.store(true);
      win::PostMessage(target_, message_, 0, 0);
    }
  }
}

}  // namespace vcl::display
