#pragma once
// Runs the calling thread's messages until a condition holds, waiting for the next message in between: the
// condition must come with a message to this thread (a thread that changes it may post one to wake it).
// A timer of the thread's own ends the wait after limitMs on the clock in force, a guard for a condition
// that never comes.

#include <cstdint>
#include <functional>

#include "rtl/clock.h"
#include "win/message_queue.h"
#include "win/timer.h"

namespace win::testing {

inline bool PumpUntil(const std::function<bool()>& done, UINT limitMs = 60000) {
  rtl::Clock& clock = rtl::CurrentClock();
  const uint64_t deadline = clock.TickCount64() + limitMs;
  const UINT_PTR guard = SetTimer(0, 0, limitMs, nullptr);
  bool met = false;
  for (;;) {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    met = done();
    if (met || clock.TickCount64() >= deadline) break;
    WaitMessage();
  }
  KillTimer(0, guard);
  return met;
}

}  // namespace win::testing
