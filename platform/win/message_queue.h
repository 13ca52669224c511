#pragma once
// Message queues, one per thread, made when a thread first needs one (creating a window, posting to itself,
// reading its queue, sending to another thread). Posted messages wait in their order; sent messages go
// straight to the window procedure on the same thread, or to the owner thread, which answers them whenever
// it reads its queue or itself waits on a send, so sends that cross back and forth do not deadlock.
// Timed waits go through rtl::CurrentClock(), so timers run instantly on a virtual clock.

#include <functional>
#include <string>

#include "win/types.h"

namespace rtl {
class Clock;
}

namespace win {

struct MSG {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;  // tick count when posted
  POINT pt;
};

constexpr HWND HWND_BROADCAST = 0xFFFF;  // every top-level window

// PeekMessage
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// MsgWaitForMultipleObjects
constexpr DWORD QS_SENDMESSAGE = 0x0040;
constexpr DWORD QS_ALLINPUT = 0x04FF;

// SendMessageTimeout
constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_BLOCK = 0x0001;  // do not answer sends from other threads while waiting
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;

// Queues the message for the window's thread. hwnd 0 posts to the calling thread. Fails with
// ERROR_INVALID_WINDOW_HANDLE for a stale window, ERROR_MESSAGE_SYNC_ONLY for messages that carry
// pointers to the sender's memory (WM_COPYDATA, WM_SETTEXT, WM_GETTEXT).
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message with hwnd 0 for the thread; ERROR_INVALID_THREAD_ID when it has no queue.
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);

// Calls the window's procedure and returns its answer, waiting for the owner thread if it is another one.
// WM_COPYDATA to another thread hands the receiver a copy of the data. 0 and ERROR_INVALID_WINDOW_HANDLE
// for a stale window.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// As SendMessage, giving up after timeoutMs (0 and ERROR_TIMEOUT); the answer goes to *result.
LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           uintptr_t* result);

// Waits for a message for hwnd (0: any of the thread's; -1: thread messages only) and in
// [filterMin, filterMax] (both 0: all). Returns 0 for WM_QUIT (whatever the filter), -1 on bad arguments.
// Answers sent messages and produces due WM_TIMER messages while waiting.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// As GetMessage without waiting; PM_REMOVE takes the message off the queue.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// For WM_KEYDOWN of a letter (lower case: no shift state is kept), digit, space, Enter, Backspace, Tab or
// Escape, queues the WM_CHAR to be read next. TRUE for any key message.
BOOL TranslateMessage(const MSG* msg);
// Calls the window's procedure, or the TIMERPROC of a WM_TIMER from a live timer that has one.
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
// Waits until a message arrives that was not there at the last GetMessage / PeekMessage, or a timer is due.
BOOL WaitMessage();
// As WaitMessage, giving up after timeoutMs on the current clock: FALSE then (a wait with a time-out of its
// own that still answers its thread's messages, such as TCommonUtils::Delay).
BOOL WaitMessageFor(DWORD timeoutMs);
// As WaitMessageFor with the time-out measured on the given clock: for a wait on an outside event (a
// process starting) whose limit is real time even where a test runs a virtual clock.
BOOL WaitMessageFor(DWORD timeoutMs, rtl::Clock& clock);
// Waits until one of the objects is signaled (WAIT_OBJECT_0 + i, WAIT_ABANDONED_0 + i, as
// WaitForMultipleObjects) or the time-out passes on the current clock (WAIT_TIMEOUT), answering sent
// messages meanwhile. wakeMask QS_ALLINPUT also ends the wait when a message arrives as for WaitMessage
// (WAIT_OBJECT_0 + count; the idle hook runs before the thread sleeps); QS_SENDMESSAGE only answers sends
// and leaves the thread's other messages and timers for its loop. count may be 0. The objects must live
// in this process (ERROR_NOT_SUPPORTED for a named one); waitAll must be FALSE and wakeMask one of the
// two (ERROR_INVALID_PARAMETER otherwise); WAIT_FAILED then.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask);
// Called on the calling thread, outside every lock, each time it has handled what its queue held and is
// about to wait for more (GetMessage, WaitMessage, WaitMessageFor), as a WH_FOREGROUNDIDLE hook: the place
// for work that follows what the messages changed (a display bringing its windows up to date), so that
// nothing needs to look again on a timer while nothing happens. nullptr removes it.
void SetIdleHook(std::function<void()> hook);
// TRUE while the thread's window procedure is answering a message sent from another thread.
BOOL InSendMessage();
// The process that sent the message the thread's window procedure is answering: this process for a send
// from another of its threads, the other process for one that came from there; 0 while no send from
// another thread is answered (a posted message, a send from the same thread).
DWORD InSendMessageFromProcess();
// Answers the message sent from another thread now, so the sender goes on while the procedure keeps working.
BOOL ReplyMessage(LRESULT result);
// The same number for the same name (case-insensitive), from 0xC000.
UINT RegisterWindowMessage(const std::string& name);
inline UINT RegisterWindowMessageA(const std::string& name) { return RegisterWindowMessage(name); }

namespace detail {

// Which messages a GetMessage / PeekMessage call takes.
struct MessageFilter {
  HWND hwnd = 0;
  UINT min = 0;
  UINT max = 0;
  bool Matches(HWND target, UINT message) const;
};

void EnsureQueue();                      // for the calling thread
void ForgetWindowMessages(HWND hwnd);    // the window is gone
void WakeThread(DWORD threadId);         // its timers changed: recompute the wait
void WakeObjectWaiters();                // a kernel object changed: threads in MsgWaitForMultipleObjects look

// While alive, the thread's sends to windows of this process come from that other process (the window
// host delivering a send that arrived from it).
class SendingForProcess {
public:
  explicit SendingForProcess(DWORD processId);
  ~SendingForProcess();
  SendingForProcess(const SendingForProcess&) = delete;
  SendingForProcess& operator=(const SendingForProcess&) = delete;

private:
  DWORD previous_;
};

}  // namespace detail

}  // namespace win
