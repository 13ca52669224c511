#pragma once
// Asynchronous calls: work queued on the keeper's pool, the call handed to the keeper, and its end handed
// back to the main thread (the thread that starts the calls) as a posted message, run whenever that thread
// reads its messages. Ends still waiting when the module unloads are dropped with it.

#include <functional>

#include "common/async_calls_helper.h"

namespace common {

// Starts work on the keeper's pool and lets the keeper keep the call; main thread only. done, when given,
// runs on the main thread after work has ended (also when work raised).
PooledCallPtr AsyncCall(TAsyncCallsHelper& keeper, std::function<void()> work, std::function<void()> done = {});

}  // namespace common
