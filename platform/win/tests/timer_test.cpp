/*
 * Checks timers and the message calls that deliver WM_TIMER under a virtual clock, which the
 * fixture installs for each test. A blocking GetMessage or WaitMessage moves the clock to the next
 * due timer, while clock.Advance moves it by hand before a PeekMessage. Tests then compare Elapsed
 * with the expected due time. The globals procLog and procStart hand a test's log to the timer
 * callback, a plain function that cannot capture.
 */
#include "win/timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "rtl/scoped_clock.h"
#include "rtl/tests/real_time.h"
#include "rtl/virtual_clock.h"
#include "test_window.h"
#include "win/last_error.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/thread_ids.h"

namespace win {
namespace {

using ::testing::ElementsAre;
using testing::CreateTestWindow;
using testing::Handler;

struct Fired {
  uint64_t at;  // virtual milliseconds since the test started
  UINT_PTR id;
  bool operator==(const Fired&) const = default;
};

class TimerTest : public ::testing::Test {
protected:
  uint64_t Elapsed() { return clock.Elapsed(); }

  // Declared before scopedClock, which refers to it: members are destroyed in reverse order, so
  // the clock outlives its installation.
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock{clock};
};

// Must be set before a callback timer can fire, since RecordingTimerProc writes through it.
std::vector<Fired>* procLog = nullptr;
uint64_t procStart = 0;

void RecordingTimerProc(HWND, UINT message, UINT_PTR id, DWORD time) {
  ASSERT_EQ(message, WM_TIMER);
  procLog->push_back({time - procStart, id});
}

TEST_F(TimerTest, WindowAndCallbackTimersFireAtTheirVirtualTimes) {
  std::vector<Fired> fired;
  Handler handler = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_TIMER) fired.push_back({Elapsed(), w});
    return std::nullopt;
  };
  HWND hwnd = CreateTestWindow(&handler);
  // Both timers log to one vector, so the order of its entries is the order of firing.
  procLog = &fired;
  // Cut to 32 bits like the DWORD time the callback receives, so that the difference is in elapsed
  // milliseconds.
  procStart = static_cast<DWORD>(clock.TickCount64());
  ASSERT_EQ(SetTimer(hwnd, 7, 100, nullptr), 7u);
  // Without a window the id 0 is not used; the call returns a fresh one, which the callback gets
  // and KillTimer needs.
  UINT_PTR callbackId = SetTimer(0, 0, 330, RecordingTimerProc);
  ASSERT_NE(callbackId, 0u);

  MSG msg;
  while (Elapsed() < 700 && GetMessage(&msg, 0, 0, 0) > 0) DispatchMessage(&msg);
  // 100 ms steps for the window timer, 330 ms for the callback timer
  EXPECT_THAT(fired, ElementsAre(Fired{100, 7}, Fired{200, 7}, Fired{300, 7}, Fired{330, callbackId},
                                 Fired{400, 7}, Fired{500, 7}, Fired{600, 7}, Fired{660, callbackId},
                                 Fired{700, 7}));
  EXPECT_TRUE(KillTimer(0, callbackId));
  DestroyWindow(hwnd);
  procLog = nullptr;
}

// Two virtual minutes: in real time they would overrun the hang guard.
TEST_F(TimerTest, ALongPollRunsInNoRealTime) {
  UINT_PTR id = SetTimer(0, 0, 2000, nullptr);
  rtl::testing::Stopwatch real;
  int ticks = 0;
  MSG msg;
  while (ticks < 60 && GetMessage(&msg, 0, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.wParam == id) ++ticks;
  }
  // 60 ticks of 2000 ms each.
  EXPECT_EQ(Elapsed(), 120000u);
  EXPECT_LT(real.ElapsedMs(), rtl::testing::kHangGuardMs);
  EXPECT_TRUE(KillTimer(0, id));
}

TEST_F(TimerTest, KillTimerStopsItAndOnlyOneMessageIsEverPending) {
  HWND hwnd = CreateTestWindow(nullptr);
  ASSERT_TRUE(SetTimer(hwnd, 1, 100, nullptr));
  clock.Advance(1000);  // ten intervals pass unread
  MSG msg;
  // PM_NOREMOVE leaves the message pending, so the next call finds it again and takes it out.
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, hwnd);
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_TIMER, WM_TIMER, PM_REMOVE));
  // The next tick counts from 1000, not from a backlog: nothing at 1099, one message at 1100.
  clock.Advance(99);
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_TIMER, WM_TIMER, PM_REMOVE));
  clock.Advance(1);
  EXPECT_TRUE(PeekMessage(&msg, 0, WM_TIMER, WM_TIMER, PM_REMOVE));

  EXPECT_TRUE(KillTimer(hwnd, 1));
  clock.Advance(5000);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_FALSE(KillTimer(hwnd, 1));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  // A destroyed window takes its timers with it.
  ASSERT_TRUE(SetTimer(hwnd, 2, 100, nullptr));
  DestroyWindow(hwnd);
  clock.Advance(500);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  // With the window gone the error names the handle, not the timer id as it does above.
  EXPECT_EQ(SetTimer(hwnd, 3, 100, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_FALSE(KillTimer(hwnd, 2));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(TimerTest, ResettingRestartsTheIntervalAndThreadTimersGetFreshIds) {
  HWND hwnd = CreateTestWindow(nullptr);
  ASSERT_TRUE(SetTimer(hwnd, 5, 300, nullptr));
  clock.Advance(200);
  ASSERT_TRUE(SetTimer(hwnd, 5, 300, nullptr));  // restarts from now: due at 500, not 300
  MSG msg;
  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(Elapsed(), 500u);
  KillTimer(hwnd, 5);

  UINT_PTR a = SetTimer(0, 0, 50, nullptr);
  UINT_PTR b = SetTimer(0, 0, 50, nullptr);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(SetTimer(0, a, 70, nullptr), a);  // an existing id of this thread is reset, not duplicated
  EXPECT_TRUE(KillTimer(0, a));
  EXPECT_FALSE(KillTimer(0, a));
  EXPECT_TRUE(KillTimer(0, b));
  DestroyWindow(hwnd);
}

TEST_F(TimerTest, ShortIntervalsAreRaisedToTheMinimum) {
  UINT_PTR id = SetTimer(0, 0, 1, nullptr);
  MSG msg;
  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), 1);
  EXPECT_EQ(Elapsed(), USER_TIMER_MINIMUM);
  KillTimer(0, id);
}

TEST_F(TimerTest, WaitMessageWakesForADueTimerAndPostedMessagesFromOtherThreads) {
  UINT_PTR id = SetTimer(0, 0, 500, nullptr);
  ASSERT_TRUE(WaitMessage());
  EXPECT_EQ(Elapsed(), 500u);
  // Killed so that the second wait has just the posted message to end it.
  KillTimer(0, id);

  MSG msg;
  PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);  // makes the queue before the other thread posts
  DWORD self = GetCurrentThreadId();
  std::thread poster([&] { PostThreadMessage(self, WM_USER + 4, 0, 0); });
  // The post may land before or during this wait; it must return either way.
  ASSERT_TRUE(WaitMessage());
  poster.join();
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 4);
}

TEST_F(TimerTest, TimersOfOneWindowDoNotWakeAFilterForAnother) {
  HWND first = CreateTestWindow(nullptr);
  HWND second = CreateTestWindow(nullptr);
  ASSERT_TRUE(SetTimer(first, 1, 100, nullptr));
  ASSERT_TRUE(SetTimer(second, 1, 250, nullptr));
  MSG msg;
  // The timer of first is due at 100 but does not match the filter, so the wait goes on to 250.
  ASSERT_EQ(GetMessage(&msg, second, 0, 0), 1);
  EXPECT_EQ(msg.hwnd, second);
  EXPECT_EQ(Elapsed(), 250u);
  ASSERT_TRUE(PeekMessage(&msg, first, 0, 0, PM_REMOVE));  // due meanwhile, waiting
  EXPECT_EQ(msg.hwnd, first);
  DestroyWindow(first);
  DestroyWindow(second);
}

}  // namespace
}  // namespace win
