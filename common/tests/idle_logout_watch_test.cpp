#include "common/idle_logout_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "rtl/virtual_clock.h"
#include "win/input_info.h"
#include "win/message_queue.h"
#include "win/window.h"

namespace {

class IdleLogoutWatchTest : public ::testing::Test {
protected:
  static constexpr uint32_t kStandStill = 3600000;  // a grace no test waits out

  IdleLogoutWatchTest() {
    // Time stands still until a test lets the watcher move it to the end of each of its waits.
    clock_.SetGraceMs(kStandStill);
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

  void LetTimeRun() { clock_.SetGraceMs(1); }
  void HoldTime() { clock_.SetGraceMs(kStandStill); }

  // Lets time run and waits in real time for the watcher's message to the window; the virtual time at
  // that moment (the watcher has ended, so nothing moves the clock afterwards). The running flag clears
  // before the message is posted, so only the message tells that the watcher is done.
  uint64_t WaitForLogoutMessage(win::HWND window) {
    LetTimeRun();
    bool posted = false;
    for (int i = 0; i < 60000 && !(posted = HasLogoutMessage(window)); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(posted);
    EXPECT_FALSE(common::IdleLogoutWatchRunning());
    return clock_.TickCount64();
  }

  bool HasLogoutMessage(win::HWND window) {
    win::MSG msg;
    return win::PeekMessage(&msg, window, common::kIdleLogoutMessage, common::kIdleLogoutMessage, win::PM_REMOVE) != 0;
  }

  rtl::VirtualClock clock_;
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
  HoldTime();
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
