#include "rtl/virtual_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "rtl/date_time.h"

namespace rtl {

namespace {

constexpr double kMinutesPerDay = 1440.0;
// Longest real sleep between two checks of a waiter; bounds the cost of a wake-up lost to a race.
constexpr std::chrono::milliseconds kSlice{2};

// The clock the current thread takes part in, if any.
thread_local VirtualClock* participantOf = nullptr;

}  // namespace

// Keeps a waiter in the clock's registry for the duration of one wait; a participant thread is idle
// meanwhile.
class VirtualClock::Registration {
public:
  Registration(VirtualClock& clock, std::condition_variable& cv, uint32_t timeoutMs)
      : clock_(clock), participant_(participantOf == &clock) {
    std::lock_guard<std::mutex> guard(clock_.mutex_);
    startedAt_ = clock_.elapsed_;
    const uint64_t deadline = timeoutMs == kInfinite ? kNoDeadline : startedAt_ + timeoutMs;
    entry_ = clock_.waiters_.insert(clock_.waiters_.end(), Waiter{&cv, deadline});
    if (participant_) clock_.LeaveBusyLocked();
  }
  ~Registration() {
    std::lock_guard<std::mutex> guard(clock_.mutex_);
    clock_.waiters_.erase(entry_);
    if (participant_) ++clock_.busy_;
  }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;

  uint64_t StartedAt() const { return startedAt_; }
  uint64_t Deadline() const { return entry_->deadline; }

private:
  VirtualClock& clock_;
  const bool participant_;
  uint64_t startedAt_ = 0;
  std::list<Waiter>::iterator entry_;
};

VirtualClock::Participant::Participant(VirtualClock& clock) : clock_(clock), previous_(participantOf) {
  clock_.EnterBusy();
  participantOf = &clock_;
}

VirtualClock::Participant::~Participant() {
  participantOf = previous_;
  clock_.LeaveBusy();
}

VirtualClock::VirtualClock(double startLocal, int utcOffsetMinutes, uint64_t startTicks)
    : startLocal_(startLocal), utcOffsetMinutes_(utcOffsetMinutes), startTicks_(startTicks) {}

double VirtualClock::Now() { return startLocal_ + static_cast<double>(Elapsed()) / static_cast<double>(kMsPerDay); }

double VirtualClock::UtcNow() {
  const double startUtc = startLocal_ - utcOffsetMinutes_ / kMinutesPerDay;
  return startUtc + static_cast<double>(Elapsed()) / static_cast<double>(kMsPerDay);
}

uint64_t VirtualClock::TickCount64() { return startTicks_ + Elapsed(); }

uint64_t VirtualClock::Elapsed() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return elapsed_;
}

size_t VirtualClock::Waiters() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return waiters_.size();
}

void VirtualClock::EnterBusy() {
  std::lock_guard<std::mutex> guard(mutex_);
  ++busy_;
}

void VirtualClock::LeaveBusy() {
  std::lock_guard<std::mutex> guard(mutex_);
  LeaveBusyLocked();
}

// Waiters that may move time once nothing is busy are told at once.
void VirtualClock::LeaveBusyLocked() {
  if (--busy_ == 0) NotifyWaitersLocked();
}

void VirtualClock::Advance(uint64_t ms) {
  if (ms == 0) return;
  std::lock_guard<std::mutex> guard(mutex_);
  elapsed_ += ms;
  NotifyWaitersLocked();
}

void VirtualClock::Sleep(uint32_t ms) {
  Advance(ms);
  // A polling loop of sleeps would otherwise starve the threads it polls for.
  std::this_thread::yield();
}

bool VirtualClock::WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint32_t timeoutMs,
                           const std::function<bool()>& pred) {
  if (pred()) return true;
  if (timeoutMs == 0) return false;
  if (timeoutMs == kInfinite) return WaitWithoutLimit(lock, cv, pred);
  return WaitUntilDeadline(lock, cv, timeoutMs, pred);
}

bool VirtualClock::WaitWithoutLimit(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                                    const std::function<bool()>& pred) {
  Registration registration(*this, cv, kInfinite);
  while (!pred()) cv.wait_for(lock, kSlice);
  return true;
}

bool VirtualClock::WaitUntilDeadline(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                                     uint32_t timeoutMs, const std::function<bool()>& pred) {
  using std::chrono::steady_clock;
  Registration registration(*this, cv, timeoutMs);
  const uint64_t deadline = registration.Deadline();
  uint64_t lastSeen = registration.StartedAt();
  auto quietSince = steady_clock::now();
  for (;;) {
    if (pred()) return true;
    const uint64_t now = Elapsed();
    if (now >= deadline) return false;
    if (now != lastSeen) {
      lastSeen = now;
      quietSince = steady_clock::now();
    } else if (MayAdvance(quietSince) && AdvanceToEarliestDeadline()) {
      continue;
    }
    cv.wait_for(lock, kSlice);
  }
}

bool VirtualClock::MayAdvance(std::chrono::steady_clock::time_point quietSince) const {
  // When moving on idleness, AdvanceToEarliestDeadline checks it under the lock.
  return advanceWhenIdle_.load() || std::chrono::steady_clock::now() - quietSince >= std::chrono::milliseconds(GraceMs());
}

bool VirtualClock::AdvanceToEarliestDeadline() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (advanceWhenIdle_.load() && busy_ > 0) return false;
  uint64_t earliest = kNoDeadline;
  for (const Waiter& waiter : waiters_) earliest = std::min(earliest, waiter.deadline);
  // A waiter already past its deadline is still on its way out: let it go first.
  if (earliest == kNoDeadline || earliest <= elapsed_) return false;
  elapsed_ = earliest;
  NotifyWaitersLocked();
  return true;
}

// Called with mutex_ held, so that no registered condition variable can be destroyed meanwhile.
void VirtualClock::NotifyWaitersLocked() {
  for (const Waiter& waiter : waiters_) waiter.cv->notify_all();
}

}  // namespace rtl
