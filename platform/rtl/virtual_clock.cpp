#include "rtl/virtual_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "rtl/date_time.h"
#include "rtl/thread.h"
#include "rtl/thread_activity.h"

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
    entry_ = clock_.waiters_.insert(clock_.waiters_.end(), Waiter{&cv, deadline, CurrentThreadId()});
    ++clock_.waitsChanged_;
    if (participant_) clock_.LeaveBusyLocked();
  }
  ~Registration() {
    std::lock_guard<std::mutex> guard(clock_.mutex_);
    clock_.waiters_.erase(entry_);
    ++clock_.waitsChanged_;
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
  uint64_t beyond = 0;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    const uint64_t limit = LeadLimitLocked();
    if (elapsed_ + ms > limit) beyond = elapsed_ + ms - limit;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(beyond));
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
  Registration registration(*this, cv, timeoutMs);
  const uint64_t deadline = registration.Deadline();
  for (;;) {
    if (pred()) return true;
    if (Elapsed() >= deadline) return false;
    std::unique_lock<std::mutex> moving(moving_, std::try_to_lock);  // one waiter at a time looks
    if (moving.owns_lock()) {
      // The caller's lock is let go while the threads are read: one blocked on it is about to signal.
      lock.unlock();
      const std::optional<uint64_t> idle = IdleWaits();
      lock.lock();
      if (idle) {
        // A thread may have signalled this waiter, and ended, just before they were read.
        if (pred()) return true;
        if (MoveToNextStop(*idle)) continue;
      }
    }
    cv.wait_for(lock, kSlice);
  }
}

std::optional<uint64_t> VirtualClock::IdleWaits() {
  std::vector<uint32_t> clockWaiters;
  uint64_t waitsSeen = 0;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (busy_ > 0 || !NextStopLocked()) return std::nullopt;
    for (const Waiter& waiter : waiters_) clockWaiters.push_back(waiter.threadId);
    waitsSeen = waitsChanged_;
  }
  // The clock's waiters wake for a slice now and then; one that returned shows in waitsChanged_.
  if (!OtherThreadsBlocked(clockWaiters)) return std::nullopt;
  return waitsSeen;
}

bool VirtualClock::MoveToNextStop(uint64_t waitsSeen) {
  std::lock_guard<std::mutex> guard(mutex_);
  // A wait that began or ended meanwhile, or work that began, may change what comes next.
  if (busy_ > 0 || waitsChanged_ != waitsSeen) return false;
  const std::optional<uint64_t> stop = NextStopLocked();
  if (!stop) return false;
  elapsed_ = *stop;
  NotifyWaitersLocked();
  return true;
}

std::optional<uint64_t> VirtualClock::NextStopLocked() const {
  uint64_t earliest = kNoDeadline;
  for (const Waiter& waiter : waiters_) earliest = std::min(earliest, waiter.deadline);
  // A waiter already past its deadline is still on its way out: let it go first.
  if (earliest == kNoDeadline || earliest <= elapsed_) return std::nullopt;
  const uint64_t target = std::min(earliest, LeadLimitLocked());
  if (target <= elapsed_) return std::nullopt;
  return target;
}

uint64_t VirtualClock::LeadLimitLocked() const {
  const uint64_t bound = leadBoundMs_.load();
  if (bound == 0) return kNoDeadline;
  const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - realStart_);
  return static_cast<uint64_t>(real.count()) + bound;
}

// Called with mutex_ held, so that no registered condition variable can be destroyed meanwhile.
void VirtualClock::NotifyWaitersLocked() {
  for (const Waiter& waiter : waiters_) waiter.cv->notify_all();
}

}  // namespace rtl
