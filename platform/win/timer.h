#pragma once
// Timers. A due timer shows up as one WM_TIMER when its thread reads its queue (never more than one pending
// per timer); the next one falls due an interval after it was read. Due times are on rtl::CurrentClock().

#include "win/message_queue.h"
#include "win/types.h"

namespace win {

using UINT_PTR = uintptr_t;
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;  // shorter intervals are raised to this
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// With a window: the timer (hwnd, id) runs for the window's thread; setting it again restarts it; returns
// id (1 for id 0). With hwnd 0: a timer of the calling thread; returns a new id unless id names one of its
// existing timers, which restarts. With proc, DispatchMessage calls proc instead of the window procedure.
// 0 and ERROR_INVALID_WINDOW_HANDLE for a stale window.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
// FALSE with ERROR_INVALID_WINDOW_HANDLE (stale window) or ERROR_INVALID_PARAMETER (no such timer).
BOOL KillTimer(HWND hwnd, UINT_PTR id);

namespace detail {
// Produces the WM_TIMER of the thread's earliest due timer that passes the filter; with remove, the timer
// then restarts its interval.
bool TakeDueTimer(DWORD threadId, const MessageFilter& filter, bool remove, MSG& msg);
// Milliseconds until the thread's next timer that passes the filter is due; rtl::kInfinite when none.
uint32_t MsUntilNextTimer(DWORD threadId, const MessageFilter& filter);
bool IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);
void KillWindowTimers(HWND hwnd);
void KillThreadTimers(DWORD threadId);
}  // namespace detail

}  // namespace win
