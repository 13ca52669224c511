#pragma once
// A clock whose time moves only when someone moves it, so that tests run polls, count-downs and time-outs
// in no wall time while other threads still run for real.
//
// Time is a count of virtual milliseconds elapsed since construction; Now, UtcNow and TickCount64 are
// derived from it. It never goes backwards. It moves by:
//   - Advance(ms) and Sleep(ms): at once by ms (Sleep does not wait in real time, it only yields).
//   - A timed WaitFor once every thread of the test waits (below).
// Every move wakes every thread waiting in WaitFor on this clock, so a waiter whose deadline has passed
// returns promptly.
//
// WaitFor(lock, cv, timeoutMs, pred):
//   - pred() already true: returns true, time unchanged.
//   - timeoutMs == 0: returns false, time unchanged.
//   - kInfinite: waits in real time until pred() holds; time is never moved by this waiter.
//   - otherwise the deadline is Elapsed() + timeoutMs. The waiter waits in real time, in short slices,
//     for pred() to hold (another thread signals cv) or for time to reach its deadline (another thread
//     advances it). Once the test is idle, the waiter moves time itself to the earliest deadline among
//     all timed waiters of the clock: its own, or another waiter's that comes first, which is then woken
//     to act (and may satisfy this waiter's pred) before time moves again. So a time-out costs no real
//     time, concurrent time-outs expire in deadline order, and no work still running is overtaken,
//     however slow the machine. Returns true as soon as pred() holds, false once time has reached the
//     deadline with pred() false.
//   - Idle means: nothing is busy (BusyScope: a request being served, a call a child process is
//     answering), every participant thread (Participant) is waiting on this clock, and every other
//     thread of the process is blocked and stayed blocked while the waiter looked (two readings of the
//     kernel's view of the threads, see thread_activity.h). A thread that computes, is runnable on a
//     loaded machine or sleeps for a real time (it runs again by itself) holds time; one blocked on a
//     lock, a join, a socket or a wait of its own does not.
//   - With BoundLead(ms), time never moves more than ms ahead of the real time passed since construction:
//     a waiter's move stops at that bound and goes on as real time passes, and Sleep waits in real time
//     for what lies beyond it, so that the clock's dates stay near a real clock's (a server that checks
//     them). Advance is never held.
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
#include <optional>

#include "rtl/clock.h"

namespace rtl {

class VirtualClock : public Clock {
public:
  static constexpr double kDefaultStart = 46027.375;        // 2026-01-05 09:00:00 local time
  static constexpr int kDefaultUtcOffsetMinutes = 480;       // UTC+08:00
  static constexpr uint64_t kDefaultStartTicks = 3600000;    // the machine has been up for an hour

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

  // Threads currently inside WaitFor on this clock (lets a test wait until a worker is blocked).
  size_t Waiters() const;

  void EnterBusy() override;
  void LeaveBusy() override;
  // Time keeps within ms of the real time passed since construction (see above); 0: no bound.
  void BoundLead(uint64_t ms) { leadBoundMs_.store(ms); }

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
    uint32_t threadId;
  };
  class Registration;

  bool WaitWithoutLimit(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                        const std::function<bool()>& pred);
  bool WaitUntilDeadline(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint32_t timeoutMs,
                         const std::function<bool()>& pred);
  // When the test is idle (see above), the count of waits begun and ended at that moment.
  std::optional<uint64_t> IdleWaits();
  // Moves time to the earliest deadline of the timed waiters, or as far towards it as the lead bound
  // lets it, unless a wait began or ended since IdleWaits saw waitsSeen; false when time did not move.
  bool MoveToNextStop(uint64_t waitsSeen);
  // The earliest deadline ahead of time that the lead bound lets time reach now, or nullopt.
  std::optional<uint64_t> NextStopLocked() const;
  // The furthest elapsed time the lead bound allows now; kNoDeadline without a bound.
  uint64_t LeadLimitLocked() const;
  void NotifyWaitersLocked();
  void LeaveBusyLocked();

  const double startLocal_;
  const int utcOffsetMinutes_;
  const uint64_t startTicks_;
  std::atomic<uint64_t> leadBoundMs_{0};
  const std::chrono::steady_clock::time_point realStart_ = std::chrono::steady_clock::now();

  mutable std::mutex mutex_;  // guards elapsed_ and waiters_; never held while taking a caller's lock
  uint64_t elapsed_ = 0;
  std::list<Waiter> waiters_;
  uint64_t waitsChanged_ = 0;  // waits begun and ended: a mover sees one that ended while it looked
  int busy_ = 0;  // busy scopes and participant threads not waiting
  std::mutex moving_;  // one waiter at a time looks whether the test is idle
};

}  // namespace rtl
