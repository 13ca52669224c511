#include "common/idle_logout_watch.h"

#include <gtest/gtest.h>

#include "rtl/virtual_clock.h"
#include "win/input_info.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/timer.h"
#include "win/window.h"

namespace {

class IdleLogoutWatchTest : public ::testing::Test {
protected:
  static constexpr win::UINT kGuardMs = 3600000;  // ends a wait for a message that never comes
  static constexpr win::UINT_PTR kGuardTimer = 1;

  IdleLogoutWatchTest() {
    rtl::SetClock(&clock_);
    win::WNDCLASS wc;
    wc.lpfnWndProc = &win::DefWindowProc;
    wc.lpszClassName = "IdleTarget";
    win::RegisterClass(wc);
    first_ = win::CreateWindowEx(0, "IdleTarget", "", 0, 0, 0, 1, 1, 0, 0, 0, nullptr);
    second_ = win::CreateWindowEx(0, "IdleTarget", "", 0, 0, 0, 1, 1, 0, 0, 0, nullptr);
    win::NoteUserInput();
  }
  ~IdleLogoutWatchTest() override {
    common::StopIdleLogoutWatch();
    win::DestroyWindow(first_);
    win::DestroyWindow(second_);
    win::UnregisterClass("IdleTarget", 0);
    rtl::SetClock(nullptr);
  }

  // Waits for the watcher's message to the window, time running meanwhile; the virtual time at that moment
  // (the watcher has ended, so nothing moves the clock afterwards). The running flag clears before the
  // message is posted, so only the message tells that the watcher is done.
  uint64_t WaitForLogoutMessage(win::HWND window) {
    win::SetTimer(window, kGuardTimer, kGuardMs, nullptr);
    win::MSG msg;
    bool posted = false;
    while (!posted && win::GetMessage(&msg, window, 0, 0) > 0 && msg.message != win::WM_TIMER) {
      posted = msg.message == common::kIdleLogoutMessage;
    }
    win::KillTimer(window, kGuardTimer);
    EXPECT_TRUE(posted);
    EXPECT_FALSE(common::IdleLogoutWatchRunning());
    return clock_.TickCount64();
  }

  bool HasLogoutMessage(win::HWND window) {
    win::MSG msg;
    return win::PeekMessage(&msg, window, common::kIdleLogoutMessage, common::kIdleLogoutMessage, win::PM_REMOVE) != 0;
  }

  rtl::VirtualClock clock_;
  // Time stands still while this thread sets the scene; it moves only while the thread waits for a message.
  rtl::VirtualClock::Participant mainThread_{clock_};
  win::HWND first_ = 0;
  win::HWND second_ = 0;
};

TEST_F(IdleLogoutWatchTest, PostsWithinASecondAfterTheLimitToTheFirstWindowOnly) {
  uint64_t start = clock_.TickCount64();
  common::StartIdleLogoutWatch(first_, 60000);
  common::StartIdleLogoutWatch(second_, 1000);  // one is running: ignored
  uint64_t fired = WaitForLogoutMessage(first_);
  EXPECT_GT(fired - start, 60000u);
  EXPECT_LE(fired - start, 61000u);
  EXPECT_FALSE(HasLogoutMessage(second_));

  // After firing a new watcher may start.
  win::NoteUserInput();
  common::StartIdleLogoutWatch(second_, 5000);
  WaitForLogoutMessage(second_);
}

TEST_F(IdleLogoutWatchTest, InputRestartsTheCount) {
  common::StartIdleLogoutWatch(first_, 60000);
  // Half the limit passes while time is held, then the input comes at a known moment.
  clock_.Advance(30000);
  win::NoteUserInput();
  win::LASTINPUTINFO input;
  win::GetLastInputInfo(&input);
  EXPECT_EQ(input.dwTime, clock_.GetTickCount());
  uint64_t fired = WaitForLogoutMessage(first_);
  EXPECT_GT(fired - input.dwTime, 60000u);
  EXPECT_LE(fired - input.dwTime, 61000u);
}

}  // namespace
