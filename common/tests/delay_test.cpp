/*
 * Checks the delay helper on a virtual clock, so the tests control the time that passes. While it
 * waits it must keep dispatching timer messages and must not swallow a quit message.
 */
#include "common/common_utils.h"

#include <gtest/gtest.h>

#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/timer.h"

namespace common {
namespace {

// Shared by the tests because the timer callback is a plain function; a test that counts resets it
// first.
int ticks = 0;
void CountTick(win::HWND, win::UINT, win::UINT_PTR, win::DWORD) { ++ticks; }

class DelayTest : public ::testing::Test {
protected:
  // Declared before scoped_, which refers to it and so has to be destroyed first.
  rtl::VirtualClock clock_;
  rtl::ScopedClock scoped_{clock_};
};

TEST_F(DelayTest, WaitsOnTheClockWhileTimersRun) {
  ticks = 0;
  const win::UINT_PTR timer = win::SetTimer(0, 0, 500, CountTick);
  const uint64_t start = clock_.Elapsed();
  TCommonUtils::Delay(2000);
  win::KillTimer(0, timer);
  EXPECT_EQ(clock_.Elapsed() - start, 2000u);
  EXPECT_EQ(ticks, 4);
}

TEST_F(DelayTest, ZeroStillDispatches) {
  ticks = 0;
  const win::UINT_PTR timer = win::SetTimer(0, 0, 100, CountTick);
  // Makes the timer due beforehand, so a delay of zero has something to dispatch.
  clock_.Advance(100);
  TCommonUtils::Delay(0);
  win::KillTimer(0, timer);
  EXPECT_EQ(ticks, 1);
}

TEST_F(DelayTest, QuitIsHandedOnToTheMessageLoop) {
  win::PostQuitMessage(7);
  const uint64_t start = clock_.Elapsed();
  TCommonUtils::Delay(300);
  EXPECT_EQ(clock_.Elapsed() - start, 300u);
  win::MSG msg;
  // The quit message is back with its exit code, and just once.
  ASSERT_TRUE(win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE));
  EXPECT_EQ(msg.message, win::WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_FALSE(win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE));
}

}  // namespace
}  // namespace common
