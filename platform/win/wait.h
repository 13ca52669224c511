#pragma once
// Waiting on kernel objects (events, mutexes, processes) and the codes that waits return.
//
// Time-outs: a wait on objects that all live in this process measures its time-out on the rtl clock
// (rtl::CurrentClock()), so that a virtual clock runs it in no wall time. A wait that includes an object
// shared with other processes (a named event or mutex) measures real time and polls that object in short
// real slices, because the other side lives in real time. A time-out of 0 tests the objects and returns.

#include <mutex>

#include "win/types.h"

namespace win {

constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_ABANDONED_0 = 0x00000080;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// WAIT_OBJECT_0 when signaled (the event reset if auto-reset, the mutex owned, the process ended),
// WAIT_ABANDONED_0 when a mutex is taken over from a thread that ended without releasing it, WAIT_TIMEOUT,
// or WAIT_FAILED with ERROR_INVALID_HANDLE for a handle that cannot be waited on.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// waitAll FALSE: WAIT_OBJECT_0 + i (or WAIT_ABANDONED_0 + i) for the lowest signaled index i.
// waitAll TRUE: takes all objects at once; WAIT_OBJECT_0, or WAIT_ABANDONED_0 + i when object i was an
// abandoned mutex. A handle given twice in a wait for all fails with ERROR_INVALID_PARAMETER.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

// For kernel objects: the lock that guards the state of every waitable object of this process, and the
// wake-up of waiters after such state changed.
std::mutex& WaitLock();
void NotifyWaiters();

}  // namespace win
