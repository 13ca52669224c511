#pragma once
// The worker threads of the task runners. A worker runs on after its runner gave up waiting; its code lives
// in the plug-in, so the plug-in waits for the workers still running before it unloads.

#include <cstdint>
#include <functional>

namespace common {

// Starts the body on a new thread; raises rtl::EThread when the thread cannot be made.
void StartSyncWorker(std::function<void()> body);
// Waits up to the time (milliseconds on the rtl clock) for every worker to end; returns how many still run.
// Those are let go: their thread objects are never freed, since freeing one waits for it.
size_t WaitForSyncWorkers(uint32_t timeoutMs);

}  // namespace common
