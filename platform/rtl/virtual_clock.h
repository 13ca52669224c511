#pragma once
// A clock whose time moves only when someone moves it, so that tests run polls, count-downs and time-outs
// in no wall time while other threads still run for real.
//
// Time is a count of virtual milliseconds elapsed since construction; Now, UtcNow and TickCount64 are
// derived from it. It never goes backwards. It moves by:
//   - Advance(ms) and Sleep(ms): at once by ms (Sleep does not wait in real time, it only yields).
//   - A timed WaitFor whose wait has gone quiet (below).
// Every move wakes every thread waiting in WaitFor on this clock, so a waiter whose deadline has passed
// returns promptly.
//
// WaitFor(lock, cv, timeoutMs, pred):
//   - pred() already true: returns true, time unchanged.
//   - timeoutMs == 0: returns false, time unchanged.
//   - kInfinite: waits in real time until pred() holds; time is never moved by this waiter.
//   - otherwise the deadline is Elapsed() + timeoutMs. The waiter waits in real time, in short slices,
//     for pred() to hold (another thread signals cv) or for time to reach its deadline (another thread
//     advances it). If virtual time stays still for a real grace period (Grace(), settable; 0 means no
//     grace), the waiter moves time itself to the earliest deadline among all timed waiters of the clock:
//     its own, or another waiter's that comes first, which is then woken to act (and may satisfy this
//     waiter's pred) before time moves again. Each move restarts the grace of every waiter. So a lone
//     thread's time-out costs one grace of real time, and concurrent time-outs expire in deadline order.
//     Returns true as soon as pred() holds, false once time has reached the deadline with pred() false.
//   - With AdvanceWhenIdle(), there is no grace: time moves to the earliest deadline as soon as every
//     participant is idle, that is nothing is busy (BusyScope: a request being served, a call a child
//     is answering) and every participant thread (Participant) is waiting on this clock. A time-out then
//     costs no real time, and no work that is still running is overtaken, however slow the machine.
// Waiters are woken by cv.notify_* from the signalling thread and by moves of time; since a move may
// notify cv between a waiter's check and its wait, waiters sleep at most one short real slice at a time.
//
// The clock is thread-safe. It must outlive every thread that waits on it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>

#include "rtl/clock.h"

namespace rtl {

class VirtualClock : public Clock {
public:
  static constexpr double kDefaultStart = 46027.375;        // 2026-01-05 09:00:00 local time
  static constexpr int kDefaultUtcOffsetMinutes = 480;       // UTC+08:00
  static constexpr uint64_t kDefaultStartTicks = 3600000;    // the machine has been up for an hour
  static constexpr uint32_t kDefaultGraceMs = 30;

  // startLocal: local date-time at construction (days since 1899-12-30); utcOffsetMinutes: local minus
  // UTC; startTicks: TickCount64 at construction.
  explicit VirtualClock(double startLocal = kDefaultStart, int utcOffsetMinutes = kDefaultUtcOffsetMinutes,
                        uint64_t startTicks = kDefaultStartTicks);
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  double Now() override;
  double UtcNow() override;
  uint64_t TickCount64() override;
  void Sleep(uint32_t ms) override;
  bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint32_t timeoutMs,
               const std::function<bool()>& pred) override;

  void Advance(uint64_t ms);
  uint64_t Elapsed() const;  // virtual milliseconds since construction
  int UtcOffsetMinutes() const { return utcOffsetMinutes_; }

  uint32_t GraceMs() const { return graceMs_.load(); }
  void SetGraceMs(uint32_t ms) { graceMs_.store(ms); }

  // Threads currently inside WaitFor on this clock (lets a test wait until a worker is blocked).
  size_t Waiters() const;

  void EnterBusy() override;
  void LeaveBusy() override;
  // Time moves when every participant is idle instead of after a grace of real quiet (see above).
  void AdvanceWhenIdle() { advanceWhenIdle_.store(true); }

  // The current thread takes part for the object's lifetime: it counts as busy except while it waits
  // on this clock (WaitFor). Made and destroyed on the same thread.
  class Participant {
  public:
    explicit Participant(VirtualClock& clock);
    ~Participant();
    Participant(const Participant&) = delete;
    Participant& operator=(const Participant&) = delete;

  private:
    VirtualClock& clock_;
    VirtualClock* previous_;
  };

private:
  static constexpr uint64_t kNoDeadline = UINT64_MAX;
  struct Waiter {
    std::condition_variable* cv;
    uint64_t deadline;
  };
  class Registration;

  bool WaitWithoutLimit(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                        const std::function<bool()>& pred);
  bool WaitUntilDeadline(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint32_t timeoutMs,
                         const std::function<bool()>& pred);
  // Whether a waiter quiet since quietSince may move time now.
  bool MayAdvance(std::chrono::steady_clock::time_point quietSince) const;
  // Moves time to the earliest deadline of the timed waiters; false when none lies ahead.
  bool AdvanceToEarliestDeadline();
  void NotifyWaitersLocked();
  void LeaveBusyLocked();

  const double startLocal_;
  const int utcOffsetMinutes_;
  const uint64_t startTicks_;
  std::atomic<uint32_t> graceMs_{kDefaultGraceMs};
  std::atomic<bool> advanceWhenIdle_{false};

  mutable std::mutex mutex_;  // guards elapsed_ and waiters_; never held while taking a caller's lock
  uint64_t elapsed_ = 0;
  std::list<Waiter> waiters_;
  int busy_ = 0;  // busy scopes and participant threads not waiting
};

}  // namespace rtl
