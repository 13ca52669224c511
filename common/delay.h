#pragma once
// Waiting on the main thread while its windows stay responsive: the views poll services this way.

#include <cstdint>

namespace common {

// Dispatches every message waiting for the calling thread. A WM_QUIT stops the dispatching and is
// answered true, so that the caller can hand it on to the thread's message loop.
bool ProcessPendingMessages(int& quitCode);

// Waits ms milliseconds on the rtl clock, dispatching the thread's messages (timers included) meanwhile.
// Between rounds it sleeps a short slice rather than spinning. A WM_QUIT seen during the wait ends the
// dispatching; the wait still runs its time and the quit is posted again at its end for the message loop.
void Delay(uint32_t ms);

}  // namespace common
