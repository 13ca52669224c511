#pragma once
// Dispatching the calling thread's pending messages, for waits that keep the windows responsive
// (TCommonUtils::Delay, the progress view).

namespace common {

// Dispatches every message waiting for the calling thread. A WM_QUIT stops the dispatching and is
// answered true, so that the caller can hand it on to the thread's message loop.
bool ProcessPendingMessages(int& quitCode);

}  // namespace common
