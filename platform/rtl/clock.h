#pragma once
// Every "now", tick count, sleep and timed wait goes through the current clock, so that tests can
// replace real time with a virtual clock on which a poll of 60 x 2000 ms runs in no wall time.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace rtl {

constexpr uint32_t kInfinite = 0xFFFFFFFFu;

class Clock {
public:
  virtual ~Clock() = default;
  virtual double Now() = 0;              // local time, days since 1899-12-30
  virtual double UtcNow() = 0;           // UTC, days since 1899-12-30
  virtual uint64_t TickCount64() = 0;    // milliseconds since an arbitrary start
  virtual void Sleep(uint32_t ms) = 0;
  // Waits on cv (lock held on entry and return) until pred() holds or timeoutMs passes on this clock.
  // Returns pred(). kInfinite waits without a time limit; 0 only tests pred() once.
  // pred() is called with the lock held, possibly many times; once it returns true WaitFor returns true
  // without calling it again, so a predicate may consume what it found (an auto-reset event does).
  virtual bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint32_t timeoutMs,
                       const std::function<bool()>& pred) = 0;

  uint32_t GetTickCount() { return static_cast<uint32_t>(TickCount64()); }  // wraps after 49.7 days

  // Work that a test's virtual time must not overtake (a request being served, a call a child process is
  // answering) begins and ends; the real clock ignores it. See BusyScope.
  virtual void EnterBusy() {}
  virtual void LeaveBusy() {}
};

// The clock in force for the whole process (the real clock unless a test installed another).
Clock& CurrentClock();
// Installs a clock; nullptr restores the real clock. The caller keeps ownership.
void SetClock(Clock* clock);

// Marks the current clock busy for the scope's lifetime (the clock in force when the scope began).
class BusyScope {
public:
  BusyScope() : clock_(CurrentClock()) { clock_.EnterBusy(); }
  ~BusyScope() { clock_.LeaveBusy(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

private:
  Clock& clock_;
};

inline double Now() { return CurrentClock().Now(); }
inline double UtcNow() { return CurrentClock().UtcNow(); }
inline uint32_t GetTickCount() { return CurrentClock().GetTickCount(); }
inline void Sleep(uint32_t ms) { CurrentClock().Sleep(ms); }

}  // namespace rtl
