#pragma once
// Tells a window when the user has been idle too long: a watcher thread compares the tick of the last
// input with the clock once a second and, once more than the limit has passed, posts 0x8201 to the
// window and ends. One watcher at a time; after it has fired a new one may start.

#include <cstdint>

#include "win/types.h"

namespace common {

constexpr win::UINT kIdleLogoutMessage = 0x8201;

// Starts a watcher unless one is running.
void StartIdleLogoutWatch(win::HWND target, uint32_t limitMs);
// Whether a watcher is running.
bool IdleLogoutWatchRunning();
// Stops a running watcher without posting and waits for it (the plug-in unloads).
void StopIdleLogoutWatch();

}  // namespace common
