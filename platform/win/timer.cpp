/*
 * Keeps the process's timers in one table of absolute due times behind a mutex; no thread or
 * callback runs here. SetTimer adds or restarts an entry and wakes the owning thread, which learns
 * from MsUntilNextTimer how long it may sleep and gets its WM_TIMER from TakeDueTimer. A timer
 * whose thread never asks therefore produces nothing. Entries stay until they are killed singly,
 * by window or by thread.
 */
#include "win/timer.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "rtl/clock.h"
#include "win/last_error.h"
#include "win/messages.h"
#include "win/thread_ids.h"
#include "win/window.h"

namespace win {

namespace {

struct Timer {
  DWORD threadId = 0;
  HWND hwnd = 0;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  uint64_t due = 0;  // tick of rtl::CurrentClock()
};

struct TimerTable {
  std::mutex mutex;
  std::vector<Timer> timers;
  UINT_PTR nextThreadTimerId = 1;

  // A window's timer is found from any thread, while one without a window is found only for its
  // own thread. Call with the mutex held; the pointer is good only until the vector changes.
  Timer* Find(DWORD threadId, HWND hwnd, UINT_PTR id) {
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) {
      return t.hwnd == hwnd && t.id == id && (hwnd != 0 || t.threadId == threadId);
    });
    return it == timers.end() ? nullptr : &*it;
  }

  // Skips 0, which SetTimer returns for failure, and ids this thread still uses after the counter
  // has wrapped.
  UINT_PTR NewThreadTimerId(DWORD threadId) {
    while (nextThreadTimerId == 0 || Find(threadId, 0, nextThreadTimerId)) ++nextThreadTimerId;
    return nextThreadTimerId++;
  }

  template <typename Pred>
  void RemoveIf(Pred pred) {
    timers.erase(std::remove_if(timers.begin(), timers.end(), pred), timers.end());
  }
};

TimerTable& Timers() {
  static TimerTable* table = new TimerTable;  // never destroyed: threads may still exit after statics
  return *table;
}

uint64_t Now() { return rtl::CurrentClock().TickCount64(); }

}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  DWORD threadId = hwnd ? GetWindowThreadProcessId(hwnd, nullptr) : GetCurrentThreadId();
  if (threadId == 0) return 0;
  if (!hwnd) detail::EnsureQueue();
  // An interval of 0 or 3 becomes 10 ms.
  UINT elapse = std::clamp(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  uint64_t due = Now() + elapse;
  UINT_PTR result = 0;
  {
    TimerTable& table = Timers();
    std::lock_guard lock(table.mutex);
    // Without a window, id 0 names no timer and asks for a new one.
    Timer* existing = (hwnd || id) ? table.Find(threadId, hwnd, id) : nullptr;
    if (existing) {
      *existing = Timer{threadId, hwnd, id, elapse, proc, due};
    } else {
      UINT_PTR timerId = hwnd ? id : table.NewThreadTimerId(threadId);
      table.timers.push_back(Timer{threadId, hwnd, timerId, elapse, proc, due});
      id = timerId;
    }
    // The entry keeps id 0, but the caller gets 1, since 0 would read as failure.
    result = (hwnd && id == 0) ? 1 : id;
  }
  // Called after the mutex is released; a thread already asleep must work out its wait again, as
  // the new timer may be due sooner.
  detail::WakeThread(threadId);
  return result;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  if (hwnd && !IsWindow(hwnd)) return FailWithError(ERROR_INVALID_WINDOW_HANDLE);
  TimerTable& table = Timers();
  std::lock_guard lock(table.mutex);
  Timer* timer = table.Find(GetCurrentThreadId(), hwnd, id);
  if (!timer) return FailWithError(ERROR_INVALID_PARAMETER);
  table.timers.erase(table.timers.begin() + (timer - table.timers.data()));
  return TRUE;
}

namespace detail {

bool TakeDueTimer(DWORD threadId, const MessageFilter& filter, bool remove, MSG& msg) {
  uint64_t now = Now();
  TimerTable& table = Timers();
  std::lock_guard lock(table.mutex);
  Timer* earliest = nullptr;
  for (Timer& timer : table.timers) {
    if (timer.threadId != threadId || timer.due > now || !filter.Matches(timer.hwnd, WM_TIMER)) continue;
    // On equal due times the entry that stands first in the table wins.
    if (!earliest || timer.due < earliest->due) earliest = &timer;
  }
  if (!earliest) return false;
  msg = MSG{earliest->hwnd, WM_TIMER, earliest->id, reinterpret_cast<LPARAM>(earliest->proc),
            static_cast<DWORD>(now), POINT{}};
  // Counts from the reading, not from the old due time: with an interval of 100, a timer due at
  // 1000 and read at 1250 is next due at 1350. Without remove it stays due and is found again.
  if (remove) earliest->due = now + earliest->elapse;
  return true;
}

uint32_t MsUntilNextTimer(DWORD threadId, const MessageFilter& filter) {
  uint64_t now = Now();
  TimerTable& table = Timers();
  std::lock_guard lock(table.mutex);
  uint64_t wait = rtl::kInfinite;
  for (const Timer& timer : table.timers) {
    if (timer.threadId != threadId || !filter.Matches(timer.hwnd, WM_TIMER)) continue;
    // An overdue timer gives 0; the plain unsigned subtraction would wrap to a huge wait.
    wait = std::min<uint64_t>(wait, timer.due > now ? timer.due - now : 0);
  }
  return static_cast<uint32_t>(wait);
}

bool IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  TimerTable& table = Timers();
  std::lock_guard lock(table.mutex);
  Timer* timer = table.Find(GetCurrentThreadId(), hwnd, id);
  return timer && timer->proc == proc;
}

void KillWindowTimers(HWND hwnd) {
  TimerTable& table = Timers();
  std::lock_guard lock(table.mutex);
  table.RemoveIf([&](const Timer& t) { return t.hwnd == hwnd; });
}

// Also removes the timers of the thread's windows, since those entries carry the window's thread
// id.
void KillThreadTimers(DWORD threadId) {
  TimerTable& table = Timers();
  std::lock_guard lock(table.mutex);
  table.RemoveIf([&](const Timer& t) { return t.threadId == threadId; });
}

}  // namespace detail

}  // namespace win
