/*
 * Runs TTimer against a virtual clock, so that firing times are exact and no real time passes.
 * RunUntil pumps the thread's messages up to a given virtual time, and the handler from MakeTimer
 * records the time of each firing in fired. The tests change, free or break the timer between such
 * runs and compare the recorded times.
 */
#include "vcl/kernel/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/kernel/application.h"
#include "win/message_queue.h"
#include "win/timer.h"

namespace vcl {
namespace {

class TimerFixture : public ::testing::Test {
protected:
  uint64_t Elapsed() { return clock.Elapsed(); }

  // Runs the thread's messages until virtual time reaches `until` (a thread timer of our own wakes the
  // loop then, whether or not a TTimer runs).
  void RunUntil(uint64_t until) {
    win::UINT_PTR stop = win::SetTimer(0, 0, static_cast<win::UINT>(until - Elapsed()), nullptr);
    win::MSG msg;
    while (Elapsed() < until && win::GetMessage(&msg, 0, 0, 0) > 0) win::DispatchMessage(&msg);
    // A platform timer repeats until it is killed, so a leftover one would go on waking later
    // runs.
    win::KillTimer(0, stop);
  }

  std::unique_ptr<TTimer, Freer> MakeTimer(unsigned interval) {
    std::unique_ptr<TTimer, Freer> timer(vcl::Create<TTimer>(nullptr));
    timer->SetInterval(interval);
    timer->OnTimer = [this](TObject*) { fired.push_back(Elapsed()); };
    return timer;
  }

  // The clock is declared before the object that installs it, so it is destroyed after it. Timers
  // are locals of the tests and are gone before both.
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock{clock};
  std::vector<uint64_t> fired;
};

TEST_F(TimerFixture, FiresEveryIntervalThroughTheMessageLoop) {
  auto timer = MakeTimer(100);
  RunUntil(350);
  EXPECT_EQ(fired, (std::vector<uint64_t>{100, 200, 300}));
  RunUntil(1050);
  // Firings at 100, 200 and so on up to 1000 make ten; the next would come at 1100.
  EXPECT_EQ(fired.size(), 10u);
  EXPECT_EQ(fired.back(), 1000u);
}

TEST_F(TimerFixture, DisabledOrZeroIntervalStopsAndChangesStartTheIntervalAgain) {
  auto timer = MakeTimer(100);
  RunUntil(150);
  timer->SetEnabled(false);
  EXPECT_FALSE(timer->Running());
  RunUntil(500);
  EXPECT_EQ(fired, (std::vector<uint64_t>{100}));
  // The 50 ms that had passed before the stop do not count: a full interval from 500 gives 600.
  timer->SetEnabled(true);  // at 500
  RunUntil(650);
  EXPECT_EQ(fired, (std::vector<uint64_t>{100, 600}));
  // Counted from 650, the new interval gives 900 and 1150; the next, 1400, is never reached
  // because the interval becomes 0 at 1200.
  timer->SetInterval(250);  // at 650
  RunUntil(1200);
  EXPECT_EQ(fired, (std::vector<uint64_t>{100, 600, 900, 1150}));
  timer->SetInterval(0);
  EXPECT_FALSE(timer->Running());
  RunUntil(2000);
  EXPECT_EQ(fired.size(), 4u);
  // Without the new handler the timer would fire at 2300; restarted at 2100 it fires at 2400,
  // logged as 2401.
  timer->SetPropText("Interval", "300");  // at 2000: runs again
  RunUntil(2100);
  // A new handler at 2100 starts the interval over (+1 marks the new handler's entries).
  timer->SetOnTimer([this](TObject*) { fired.push_back(Elapsed() + 1); });
  RunUntil(2450);
  EXPECT_EQ(fired, (std::vector<uint64_t>{100, 600, 900, 1150, 2401}));
}

TEST_F(TimerFixture, AFreedTimerFiresNoMore) {
  auto timer = MakeTimer(100);
  RunUntil(250);
  timer.reset();
  RunUntil(600);
  EXPECT_EQ(fired, (std::vector<uint64_t>{100, 200}));
}

TEST_F(TimerFixture, AnExceptionFromTheHandlerGoesToTheApplication) {
  auto timer = MakeTimer(100);
  timer->OnTimer = [](TObject*) { throw std::runtime_error("tick failed"); };
  std::vector<std::string> errors;
  Application->OnException = [&](TObject*, const std::exception& e) { errors.push_back(e.what()); };
  RunUntil(250);
  Application->OnException = nullptr;
  // Two entries, for 100 and 200: an exception does not stop the timer.
  EXPECT_EQ(errors, (std::vector<std::string>{"tick failed", "tick failed"}));
}

}  // namespace
}  // namespace vcl
