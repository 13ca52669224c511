#pragma once
// Runs a check of the merge helper on the UI thread whenever something may have changed, instead of
// looking again and again: after each message the watched form handles (what the other edition sends is
// answered inside a wait for messages, so the wait itself does not end) and after each change of a file
// in the work folder (the test's triggers). The check runs from a message of a window of its own, so that
// any message loop running then (the helper's, a modal one of the form) runs it. The patience is real
// time, so that a virtual clock running ahead does not end a wait.

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "rtl/tests/await_file.h"
#include "vcl/controls/control.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/tests/test_window.h"

namespace merge_test {

class ChangeChecks {
public:
  ChangeChecks(vcl::TControl& watched, const std::string& folder, std::function<void()> check,
               std::chrono::milliseconds patience)
      : watched_(watched), previous_(watched.WindowProc()), changes_(folder), check_(std::move(check)) {
    handler_ = [this](win::HWND, win::UINT message, win::WPARAM, win::LPARAM) -> std::optional<win::LRESULT> {
      if (message != kCheckMessage) return std::nullopt;
      pending_ = false;
      check_();
      return 0;
    };
    window_ = win::testing::CreateTestWindow(&handler_);
    watched_.SetWindowProc([this](vcl::TMessage& message) {
      previous_(message);
      Wake();
    });
    if (pipe(stop_) != 0) stop_[0] = stop_[1] = -1;
    watcher_ = std::thread([this, patience] { WatchFolder(patience); });
  }
  ~ChangeChecks() {
    if (stop_[1] >= 0) close(stop_[1]);  // ends the watcher's wait
    watcher_.join();
    if (stop_[0] >= 0) close(stop_[0]);
    watched_.SetWindowProc(previous_);
    win::DestroyWindow(window_);
  }
  ChangeChecks(const ChangeChecks&) = delete;
  ChangeChecks& operator=(const ChangeChecks&) = delete;

  // The patience has passed.
  bool Expired() const { return expired_; }

private:
  static constexpr win::UINT kCheckMessage = win::WM_APP + 0x4D;

  // One check to come is enough for any number of changes before it.
  void Wake() {
    if (!pending_.exchange(true)) win::PostMessage(window_, kCheckMessage, 0, 0);
  }

  void WatchFolder(std::chrono::milliseconds patience) {
    const auto limit = std::chrono::steady_clock::now() + patience;
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now()).count();
      pollfd waits[2] = {{stop_[0], POLLIN, 0}, {changes_.Fd(), POLLIN, 0}};
      const int ready = left > 0 ? poll(waits, 2, static_cast<int>(left)) : 0;
      if (ready < 0) continue;  // interrupted
      if (waits[0].revents != 0) return;
      if (ready == 0) {
        expired_ = true;
        pending_ = false;
        Wake();
        return;
      }
      changes_.Drain();
      Wake();
    }
  }

  vcl::TControl& watched_;
  const vcl::TControl::TWndMethod previous_;
  // Watched from construction, before the first check looks: a trigger written while the watcher thread
  // starts is not missed.
  const rtl::testing::FolderChanges changes_;
  std::function<void()> check_;
  win::testing::Handler handler_;
  win::HWND window_ = 0;
  std::atomic<bool> pending_{false};
  std::atomic<bool> expired_{false};
  int stop_[2] = {-1, -1};
  std::thread watcher_;
};

}  // namespace merge_test
